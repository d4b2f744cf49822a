#pragma once

#include "Records/Arch.h"
#include "Records/Verdict.h"
#include "Support/Expected.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Reads the CPU architectures from the first bytes of an executable. Never maps, loads or runs
// anything, and never looks past the header tables.
namespace orvane::MachO {

/// The number of bytes read from an executable, and the most that `architectures` looks at.
inline constexpr std::size_t headerBytes = 4096;

/// The architectures named by a thin or fat Mach-O header at the start of `bytes`, in header
/// order, duplicates kept. No value when the bytes do not start with a recognised, complete
/// header. A present result is never empty.
std::optional<std::vector<Arch>> architectures(std::span<const std::uint8_t> bytes);

/// Reads up to `headerBytes` from the start of the file at `path` and returns `architectures`
/// of them. A SystemError when the file cannot be opened or read; a short or empty file is no
/// failure.
Expected<std::optional<std::vector<Arch>>> architecturesOfFileAt(const std::string& path);

/// The verdict the architectures earn: unreadable for none, universal for Intel and Apple
/// silicon, intel, native, or legacy for anything else.
Verdict verdict(const std::optional<std::vector<Arch>>& archs);

} // namespace orvane::MachO
