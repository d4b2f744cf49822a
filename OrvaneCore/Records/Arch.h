#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane {

/// A CPU architecture named by a Mach-O header. The raw value is the case name.
enum class Arch { x86_64, arm64, arm64e, i386, arm, ppc, ppc64, unknown };

inline constexpr std::array<Arch, 8> allArchs = {Arch::x86_64, Arch::arm64, Arch::arm64e, Arch::i386,
                                                 Arch::arm,    Arch::ppc,   Arch::ppc64,  Arch::unknown};

/// The raw value ("x86_64", "arm64", …), also the name the reports print.
std::string_view rawValue(Arch arch);

/// Exact, case-sensitive match of a raw value; anything else gives no value.
std::optional<Arch> archFromRawValue(std::string_view raw);

} // namespace orvane
