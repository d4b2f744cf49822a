#include "MachO/MachO.h"

#include "FileSystem/Files.h"
#include "MachO/MachOConstants.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace orvane::MachO {

namespace {

using namespace constants;

std::uint32_t byteSwapped(std::uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

// One 32-bit field at `offset` in the given byte order; no value when it does not lie wholly
// within the bytes.
std::optional<std::uint32_t> readField(std::span<const std::uint8_t> bytes, std::size_t offset, std::endian order) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(std::uint32_t)) return std::nullopt;
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return order == std::endian::native ? value : byteSwapped(value);
}

// The CPU type is compared whole; only 64-bit ARM looks at its subtype.
Arch arch(std::uint32_t cpuType, std::uint32_t cpuSubtype) {
  switch (cpuType) {
  case cpuTypeX86:
    return Arch::i386;
  case cpuTypeArm:
    return Arch::arm;
  case cpuTypePowerPC:
    return Arch::ppc;
  case cpuTypeX86_64:
    return Arch::x86_64;
  case cpuTypeArm64:
    return (cpuSubtype & cpuSubtypeLowByteMask) == cpuSubtypeArm64e ? Arch::arm64e : Arch::arm64;
  case cpuTypePowerPC64:
    return Arch::ppc64;
  default:
    return Arch::unknown;
  }
}

// Fat headers are big-endian whatever their slices hold. Only the CPU type and subtype of each
// entry are read; the rest of the entry just has to be there.
std::optional<std::vector<Arch>> fatArchitectures(std::span<const std::uint8_t> header, std::size_t entrySize) {
  const std::optional<std::uint32_t> count = readField(header, 4, std::endian::big);
  if (!count || *count == 0 || *count > maxFatEntries) return std::nullopt;
  const std::size_t tableEnd = fatHeaderSize + std::size_t{*count} * entrySize;
  if (header.size() < tableEnd) return std::nullopt;

  std::vector<Arch> archs;
  archs.reserve(*count);
  for (std::size_t entry = fatHeaderSize; entry < tableEnd; entry += entrySize) {
    const std::optional<std::uint32_t> cpuType = readField(header, entry, std::endian::big);
    const std::optional<std::uint32_t> cpuSubtype = readField(header, entry + 4, std::endian::big);
    if (!cpuType || !cpuSubtype) return std::nullopt;
    archs.push_back(arch(*cpuType, *cpuSubtype));
  }
  return archs;
}

// A thin header is in the byte order of its machine; the magic tells which.
std::optional<std::vector<Arch>> thinArchitectures(std::span<const std::uint8_t> header, std::endian order) {
  const std::optional<std::uint32_t> cpuType = readField(header, 4, order);
  const std::optional<std::uint32_t> cpuSubtype = readField(header, 8, order);
  if (!cpuType || !cpuSubtype) return std::nullopt;
  return std::vector<Arch>{arch(*cpuType, *cpuSubtype)};
}

} // namespace

std::optional<std::vector<Arch>> architectures(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < minimumHeaderBytes) return std::nullopt;
  const std::span<const std::uint8_t> header = bytes.first(std::min(bytes.size(), headerBytes));

  // Read once big-endian: a little-endian thin header then shows its swapped magic. A fat
  // magic in reverse byte order is no format of its own and stays unrecognised.
  const std::optional<std::uint32_t> magic = readField(header, 0, std::endian::big);
  if (!magic) return std::nullopt;
  switch (*magic) {
  case fatMagic64:
    return fatArchitectures(header, fatEntrySize64);
  case fatMagic:
    return fatArchitectures(header, fatEntrySize);
  case thinCigam:
  case thinCigam64:
    return thinArchitectures(header, std::endian::little);
  case thinMagic:
  case thinMagic64:
    return thinArchitectures(header, std::endian::big);
  default:
    return std::nullopt;
  }
}

Expected<std::optional<std::vector<Arch>>> architecturesOfFileAt(const std::string& path) {
  std::array<std::uint8_t, headerBytes> buffer;
  const Expected<std::span<const std::uint8_t>> start = FileSystem::readFileStart(path, buffer);
  if (!start) return start.error();
  return architectures(*start);
}

Verdict verdict(const std::optional<std::vector<Arch>>& archs) {
  if (!archs || archs->empty()) return Verdict::unreadable;
  const auto has = [&](Arch wanted) { return std::find(archs->begin(), archs->end(), wanted) != archs->end(); };
  const bool hasIntel = has(Arch::x86_64);
  const bool hasAppleSilicon = has(Arch::arm64) || has(Arch::arm64e);
  if (hasIntel && hasAppleSilicon) return Verdict::universal;
  if (hasIntel) return Verdict::intel;
  if (hasAppleSilicon) return Verdict::native;
  return Verdict::legacy;
}

} // namespace orvane::MachO
