#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The two-part input of the inspection fuzzer, shared with the seed writer: a 4-byte
// little-endian length, that many Info.plist bytes (fewer when the input ends), then the
// executable bytes.
namespace orvane::FuzzInput {

struct Parts {
  std::span<const std::uint8_t> plist;
  std::span<const std::uint8_t> executable;
};

inline Parts split(std::span<const std::uint8_t> input) {
  if (input.size() < 4) return {{}, input};
  const std::size_t declared = std::size_t{input[0]} | std::size_t{input[1]} << 8 | std::size_t{input[2]} << 16 |
                               std::size_t{input[3]} << 24;
  const std::span<const std::uint8_t> rest = input.subspan(4);
  const std::size_t plistSize = declared < rest.size() ? declared : rest.size();
  return {rest.first(plistSize), rest.subspan(plistSize)};
}

} // namespace orvane::FuzzInput
