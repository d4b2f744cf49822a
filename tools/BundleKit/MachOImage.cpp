/*
 * Builds Mach-O headers as byte vectors, one 32-bit word at a time, so the result does not depend
 * on the byte order of the machine that runs it. Thin headers follow the caller's byte order,
 * while fat tables are big-endian whatever their slices use. Fat output comes in two forms: a
 * small image with 4096-byte steps that can carry its thin headers along, and a table alone whose
 * offsets come from a separate 16 KiB layout calculation.
 */
#include "BundleKit/MachOImage.h"

namespace orvane::BundleKit {

void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  // The cast keeps the low eight bits after each shift, so 0xCAFEBABE comes out as CA FE BA BE.
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift <= 24; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Seven words make the 28-byte 32-bit header; the reserved word brings the 64-bit one to 32 bytes.
std::vector<std::uint8_t> thinHeader(CpuSlice slice, ByteOrder order, bool is64Bit) {
  std::vector<std::uint8_t> bytes;
  auto append = [&](std::uint32_t value) {
    order == ByteOrder::little ? appendLittleEndian(bytes, value) : appendBigEndian(bytes, value);
  };
  append(is64Bit ? 0xFEEDFACF : 0xFEEDFACE);
  append(slice.cpuType);
  append(slice.cpuSubtype);
  append(0x8);        // MH_BUNDLE
  append(0);          // no load commands
  append(0);          // size of load commands
  append(0x00200085); // flags: no undefs, dyld link, two-level, PIE
  if (is64Bit) append(0); // reserved
  return bytes;
}

std::vector<std::uint8_t> fatHeader(const std::vector<CpuSlice>& slices, bool is64BitFat, bool withSlices) {
  constexpr std::uint32_t alignment = 4096;
  std::vector<std::uint8_t> bytes;
  appendBigEndian(bytes, is64BitFat ? 0xCAFEBABF : 0xCAFEBABE);
  appendBigEndian(bytes, static_cast<std::uint32_t>(slices.size()));
  // The slices below are built with the same default arguments, so one sample gives the size for
  // all of them: 32 bytes.
  const std::vector<std::uint8_t> sampleThin = thinHeader(sliceArm64);
  const auto sliceSize = static_cast<std::uint32_t>(sampleThin.size());
  for (std::size_t i = 0; i < slices.size(); ++i) {
    const auto offset = static_cast<std::uint32_t>(alignment * (i + 1));
    appendBigEndian(bytes, slices[i].cpuType);
    appendBigEndian(bytes, slices[i].cpuSubtype);
    if (is64BitFat) appendBigEndian(bytes, 0); // high word of the 64-bit offset
    appendBigEndian(bytes, offset);
    if (is64BitFat) appendBigEndian(bytes, 0); // high word of the 64-bit size
    appendBigEndian(bytes, sliceSize);
    appendBigEndian(bytes, 12); // 2^12 alignment
    if (is64BitFat) appendBigEndian(bytes, 0); // reserved
  }
  if (!withSlices) return bytes;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    // Zeros fill the gap up to the offset the table already announced, so this expression must
    // match the one above. With two slices the thin headers land at 4096 and 8192, and the image
    // ends at 8224. The table itself has to fit in the first 4096 bytes, or the resize would cut
    // it.
    bytes.resize(alignment * (i + 1), 0);
    const std::vector<std::uint8_t> thin = thinHeader(slices[i]);
    bytes.insert(bytes.end(), thin.begin(), thin.end());
  }
  return bytes;
}

FatLayout fatLayout(std::size_t sliceCount, std::uint64_t sliceSize) {
  constexpr std::uint64_t alignment = 16384;
  FatLayout layout;
  std::uint64_t offset = alignment;
  for (std::size_t i = 0; i < sliceCount; ++i) {
    layout.sliceOffsets.push_back(offset);
    layout.imageSize = offset + sliceSize;
    // Rounds up to the next multiple of 16384. Two slices of 20000 bytes: the first runs from
    // 16384 to 36384, the second starts at 49152, and imageSize ends as 69152. With no slices,
    // imageSize stays 0.
    offset = (layout.imageSize + alignment - 1) / alignment * alignment;
  }
  return layout;
}

std::vector<std::uint8_t> fatHeaderTable(const std::vector<CpuSlice>& slices, std::uint64_t sliceSize,
                                         bool is64BitFat) {
  const FatLayout layout = fatLayout(slices.size(), sliceSize);
  auto high = [](std::uint64_t value) { return static_cast<std::uint32_t>(value >> 32); };
  auto low = [](std::uint64_t value) { return static_cast<std::uint32_t>(value & 0xFFFFFFFFu); };
  std::vector<std::uint8_t> bytes;
  appendBigEndian(bytes, is64BitFat ? 0xCAFEBABF : 0xCAFEBABE);
  appendBigEndian(bytes, static_cast<std::uint32_t>(slices.size()));
  for (std::size_t i = 0; i < slices.size(); ++i) {
    appendBigEndian(bytes, slices[i].cpuType);
    appendBigEndian(bytes, slices[i].cpuSubtype);
    // Big-endian order puts the high word first. A 32-bit entry has room for the low words alone,
    // so the slice size must stay below 4 GiB there as well as the offsets.
    if (is64BitFat) appendBigEndian(bytes, high(layout.sliceOffsets[i]));
    appendBigEndian(bytes, low(layout.sliceOffsets[i]));
    if (is64BitFat) appendBigEndian(bytes, high(sliceSize));
    appendBigEndian(bytes, low(sliceSize));
    appendBigEndian(bytes, 14); // 2^14 alignment
    if (is64BitFat) appendBigEndian(bytes, 0); // reserved
  }
  return bytes;
}

} // namespace orvane::BundleKit
