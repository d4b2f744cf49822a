#pragma once

#include <string>
#include <string_view>

// Text bound for a terminal: outside names may hold control characters and escape sequences
// that a terminal would act on.
namespace orvane::TerminalText {

/// The text with control characters (C0, DEL, C1), backslashes and bytes that are not valid
/// UTF-8 written as C escapes ("\n", "\t", "\\", "\033"), the way `ls -b` shows file names.
std::string escapingControls(std::string_view text);

/// JSON text with the C1 control characters, which the JSON writer leaves raw, written as
/// "\u0080"…"\u009f" escapes: the same JSON value, safe for a terminal.
std::string escapingC1InJson(std::string_view json);

} // namespace orvane::TerminalText
