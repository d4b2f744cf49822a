#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Builds Mach-O header bytes, byte by byte, for fixtures and demo trees.
namespace orvane::BundleKit {

struct CpuSlice {
  std::uint32_t cpuType = 0;
  std::uint32_t cpuSubtype = 0;
};

inline constexpr CpuSlice sliceX86_64{0x01000007, 3};
inline constexpr CpuSlice sliceArm64{0x0100000C, 0};
inline constexpr CpuSlice sliceArm64e{0x0100000C, 0x80000002};
inline constexpr CpuSlice sliceI386{7, 3};
inline constexpr CpuSlice slicePowerPC{18, 0};
inline constexpr CpuSlice slicePowerPC64{0x01000012, 0};
inline constexpr CpuSlice sliceArm{12, 9};

enum class ByteOrder { little, big };

/// A thin header: magic, CPU type, subtype, and the rest of a mach_header(_64) filled plausibly.
std::vector<std::uint8_t> thinHeader(CpuSlice slice, ByteOrder order = ByteOrder::little, bool is64Bit = true);

/// A fat header with one entry per slice (32-bit entries, or 64-bit ones with `is64BitFat`),
/// followed by a thin header for each slice at 4096-byte aligned offsets when `withSlices`.
std::vector<std::uint8_t> fatHeader(const std::vector<CpuSlice>& slices, bool is64BitFat = false,
                                    bool withSlices = true);

/// Where a shipped universal binary puts its slices: each `sliceSize` bytes long, the first
/// at 16 KiB and each next one at the following 16 KiB boundary.
struct FatLayout {
  std::vector<std::uint64_t> sliceOffsets;
  std::uint64_t imageSize = 0; ///< the end of the last slice
};
FatLayout fatLayout(std::size_t sliceCount, std::uint64_t sliceSize);

/// Only the fat header table of such a binary (offsets and sizes from `fatLayout`), for
/// executables whose slices are left as holes. Needs offsets below 4 GiB unless `is64BitFat`.
std::vector<std::uint8_t> fatHeaderTable(const std::vector<CpuSlice>& slices, std::uint64_t sliceSize,
                                         bool is64BitFat = false);

void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value);
void appendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value);

} // namespace orvane::BundleKit
