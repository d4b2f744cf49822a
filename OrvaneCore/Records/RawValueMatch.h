#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orvane {

/// The case of `cases` whose raw value is exactly `raw`; no value when none is.
template <typename Enum, std::size_t N>
std::optional<Enum> matchRawValue(std::string_view raw, const std::array<Enum, N>& cases) {
  for (Enum each : cases) {
    if (rawValue(each) == raw) return each;
  }
  return std::nullopt;
}

} // namespace orvane
