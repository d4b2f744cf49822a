#include "CLI/TerminalText.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct EscapeCase {
  const char* label;
  std::string text;
  std::string shown;
};

class TerminalEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalEscaping, ShowsControlsAsEscapes) {
  EXPECT_EQ(TerminalText::escapingControls(GetParam().text), GetParam().shown);
}

// A byte without a short escape is shown as three octal digits, byte by byte: U+009B is C2 9B in
// UTF-8 and becomes \302\233. Literals are split before "2J" and "b" because a hex escape would
// take in the hex digits that follow.
INSTANTIATE_TEST_SUITE_P(
    TerminalText, TerminalEscaping,
    ::testing::Values(EscapeCase{"plain", "Demo Synth 2.0", "Demo Synth 2.0"},
                      EscapeCase{"utf8Kept", "Caf\xC3\xA9 \xC2\xB7 \xE2\x80\x94", "Caf\xC3\xA9 \xC2\xB7 \xE2\x80\x94"},
                      EscapeCase{"escapeSequence", "a\x1B[31mb", "a\\033[31mb"},
                      EscapeCase{"lineBreaks", "a\nb\r\tc", "a\\nb\\r\\tc"},
                      EscapeCase{"backslash", "a\\b", "a\\\\b"},
                      EscapeCase{"delete", "a\x7F", "a\\177"},
                      EscapeCase{"c1Csi", "a\xC2\x9B" "2J", "a\\302\\2332J"},
                      EscapeCase{"invalidByte", "a\xFF" "b", "a\\377b"},
                      EscapeCase{"truncatedSequence", "a\xE2\x80", "a\\342\\200"},
                      EscapeCase{"nul", std::string("a\0b", 3), "a\\000b"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(TerminalText, JsonC1BecomesUnicodeEscapes) {
  EXPECT_EQ(TerminalText::escapingC1InJson("\"a\xC2\x9B" "b\xC2\xB7\""), "\"a\\u009bb\xC2\xB7\"");
}

} // namespace
} // namespace orvane
