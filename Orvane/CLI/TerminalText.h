#pragma once

#include <string>
#include <string_view>

// Text bound for a terminal: outside names may hold control characters and escape sequences
// that a terminal would act on, and bidirectional controls that make the rest of a line read
// otherwise.
namespace orvane::TerminalText {

/// The text with control characters (C0, DEL, C1), backslashes and bytes that are not valid
/// UTF-8 written as C escapes ("\n", "\t", "\\", "\033"), the way `ls -b` shows file names,
/// and the bidirectional embeddings, overrides and isolates (U+202A–U+202E, U+2066–U+2069)
/// written as "\u202E".
std::string escapingControls(std::string_view text);

/// JSON text with what the JSON writer leaves raw and a terminal would act on — DEL, the C1
/// controls and the bidirectional controls above — written as "\u007f", "\u009b", "\u202e"
/// escapes: the same JSON value, safe for a terminal.
std::string escapingControlsInJson(std::string_view json);

} // namespace orvane::TerminalText
