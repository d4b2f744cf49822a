#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane {

/// What a plugin's architectures mean for it on Apple silicon once Rosetta is gone.
enum class Verdict { universal, native, intel, legacy, unreadable };

inline constexpr std::array<Verdict, 5> allVerdicts = {Verdict::universal, Verdict::native, Verdict::intel,
                                                       Verdict::legacy, Verdict::unreadable};

/// The raw value: the case name ("universal", …).
std::string_view rawValue(Verdict verdict);

/// Short display label ("Intel only", …).
std::string_view label(Verdict verdict);

/// One-sentence explanation shown beside the label.
std::string_view explanation(Verdict verdict);

/// True for the verdicts whose plugins stop working without Rosetta: intel and legacy.
bool isAffected(Verdict verdict);

/// Exact, case-sensitive match of a raw value; anything else gives no value.
std::optional<Verdict> verdictFromRawValue(std::string_view raw);

} // namespace orvane
