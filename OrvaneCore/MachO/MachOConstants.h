#pragma once

#include <cstdint>

// Mach-O header constants. Fat headers are always big-endian; thin headers are in the byte
// order of the machine they were built for.
namespace orvane::MachO::constants {

inline constexpr std::uint32_t fatMagic = 0xCAFEBABE;   // fat header, 32-bit entries
inline constexpr std::uint32_t fatMagic64 = 0xCAFEBABF; // fat header, 64-bit entries
inline constexpr std::uint32_t fatCigam = 0xBEBAFECA;   // fat magic read in the wrong byte order
inline constexpr std::uint32_t fatCigam64 = 0xBFBAFECA;
inline constexpr std::uint32_t thinMagic = 0xFEEDFACE;  // 32-bit thin header
inline constexpr std::uint32_t thinMagic64 = 0xFEEDFACF; // 64-bit thin header
inline constexpr std::uint32_t thinCigam = 0xCEFAEDFE;
inline constexpr std::uint32_t thinCigam64 = 0xCFFAEDFE;

inline constexpr std::uint32_t fatEntrySize = 20;
inline constexpr std::uint32_t fatEntrySize64 = 32;
inline constexpr std::uint32_t fatHeaderSize = 8;
inline constexpr std::uint32_t maxFatEntries = 16;
inline constexpr std::size_t minimumHeaderBytes = 12;

inline constexpr std::uint32_t cpuArchAbi64 = 0x01000000;
inline constexpr std::uint32_t cpuTypeX86 = 7;
inline constexpr std::uint32_t cpuTypeArm = 12;
inline constexpr std::uint32_t cpuTypePowerPC = 18;
inline constexpr std::uint32_t cpuTypeX86_64 = cpuTypeX86 | cpuArchAbi64;
inline constexpr std::uint32_t cpuTypeArm64 = cpuTypeArm | cpuArchAbi64;
inline constexpr std::uint32_t cpuTypePowerPC64 = cpuTypePowerPC | cpuArchAbi64;

inline constexpr std::uint32_t cpuSubtypeLowByteMask = 0xFF;
inline constexpr std::uint32_t cpuSubtypeArm64e = 2;

} // namespace orvane::MachO::constants
