/*
 * Checks that the two escaping functions of TerminalText leave nothing in a text that a terminal
 * would act on, while keeping the rest of it unchanged. Tables pin the exact spelling of the
 * escapes for chosen inputs, one table for plain text and one for JSON. Two sweeps then go through
 * all characters and all short byte strings, where no expected text is written out. They rely on
 * helpers that state the rule separately from the tested code: `utf8` builds the input,
 * `isEscaped` says whether it must change, and `holdsRawControl` searches the output bytes.
 */
#include "CLI/TerminalText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace orvane {
namespace {

struct EscapeCase {
  // Becomes the last part of the test's name, so it must be unique within the table and made of
  // letters, digits and underscores.
  const char* label;
  // A std::string and not a C string, so that the "nul" row can carry a zero byte by giving its
  // length.
  std::string text;
  std::string shown;
};

class TerminalEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalEscaping, ShowsControlsAsEscapes) {
  EXPECT_EQ(TerminalText::escapingControls(GetParam().text), GetParam().shown);
}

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
                      EscapeCase{"nul", std::string("a\0b", 3), "a\\000b"},
                      // The bidirectional controls, with the characters on either side of each range.
                      EscapeCase{"paragraphSeparatorKept", "a\xE2\x80\xA9" "b", "a\xE2\x80\xA9" "b"},
                      EscapeCase{"leftToRightEmbedding", "a\xE2\x80\xAA" "b", "a\\u202Ab"},
                      EscapeCase{"rightToLeftEmbedding", "a\xE2\x80\xAB" "b", "a\\u202Bb"},
                      EscapeCase{"popDirectionalFormatting", "a\xE2\x80\xAC" "b", "a\\u202Cb"},
                      EscapeCase{"leftToRightOverride", "a\xE2\x80\xAD" "b", "a\\u202Db"},
                      EscapeCase{"rightToLeftOverride", "a\xE2\x80\xAE" "b", "a\\u202Eb"},
                      EscapeCase{"narrowNoBreakSpaceKept", "a\xE2\x80\xAF" "b", "a\xE2\x80\xAF" "b"},
                      EscapeCase{"invisiblePlusKept", "a\xE2\x81\xA4" "b", "a\xE2\x81\xA4" "b"},
                      EscapeCase{"leftToRightIsolate", "a\xE2\x81\xA6" "b", "a\\u2066b"},
                      EscapeCase{"rightToLeftIsolate", "a\xE2\x81\xA7" "b", "a\\u2067b"},
                      EscapeCase{"firstStrongIsolate", "a\xE2\x81\xA8" "b", "a\\u2068b"},
                      EscapeCase{"popDirectionalIsolate", "a\xE2\x81\xA9" "b", "a\\u2069b"},
                      EscapeCase{"inhibitSymmetricSwappingKept", "a\xE2\x81\xAA" "b", "a\xE2\x81\xAA" "b"},
                      EscapeCase{"overrideReversingArch", "\xE2\x80\xAE" "46_68x\xE2\x80\xAC", "\\u202E46_68x\\u202C"},
                      EscapeCase{"overlongOverrideIsBytes", "\xF0\x82\x80\xAE", "\\360\\202\\200\\256"}),
    [](const auto& row) { return std::string(row.param.label); });

// JSON on a terminal: what the writer leaves raw and a terminal acts on becomes a \u escape,
// and the text still reads as the same JSON value.
struct JsonCase {
  const char* label;
  std::string json;
  std::string shown;
};

class TerminalJsonEscaping : public ::testing::TestWithParam<JsonCase> {};

TEST_P(TerminalJsonEscaping, KeepsTheValue) {
  const JsonCase& row = GetParam();
  const std::string shown = TerminalText::escapingControlsInJson(row.json);
  EXPECT_EQ(shown, row.shown);
  // Comparing parsed values catches an escape that looks right but changes the data, including a
  // wrong expectation in the table itself.
  EXPECT_EQ(nlohmann::json::parse(shown), nlohmann::json::parse(row.json));
}

INSTANTIATE_TEST_SUITE_P(
    TerminalText, TerminalJsonEscaping,
    ::testing::Values(JsonCase{"plain", R"({"name": "Demo \u001b Synth", "archs": ["x86_64"]})",
                               R"({"name": "Demo \u001b Synth", "archs": ["x86_64"]})"},
                      JsonCase{"delete", "\"a\x7F" "b\"", R"("a\u007fb")"},
                      JsonCase{"c1Csi", "\"a\xC2\x9B" "b\xC2\xB7\"", "\"a\\u009bb\xC2\xB7\""},
                      JsonCase{"lastC1AndFirstAfter", "\"\xC2\x9F\xC2\xA0\"", "\"\\u009f\xC2\xA0\""},
                      JsonCase{"rightToLeftOverride", "\"\xE2\x80\xAE" "46_68x\"", R"("\u202e46_68x")"},
                      JsonCase{"bidiRangeEdges", "\"\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAE\xE2\x80\xAF\"",
                               "\"\xE2\x80\xA9\\u202a\\u202e\xE2\x80\xAF\""},
                      JsonCase{"isolateRangeEdges", "\"\xE2\x81\xA5\xE2\x81\xA6\xE2\x81\xA9\xE2\x81\xAA\"",
                               "\"\xE2\x81\xA5\\u2066\\u2069\xE2\x81\xAA\""},
                      JsonCase{"fourByteKept", "\"\xF0\x9F\x8E\xB9\"", "\"\xF0\x9F\x8E\xB9\""}),
    [](const auto& row) { return std::string(row.param.label); });

// Does no range check: the caller must leave out surrogates and values above 0x10FFFF. For
// example, 0x202E takes the three-byte branch: 0xE0 | 2, 0x80 | 0 and 0x80 | 0x2E give E2 80 AE.
std::string utf8(char32_t value) {
  std::string out;
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
  return out;
}

// The rule for plain text only. The backslash is harmless to a terminal but is on the list, since
// otherwise a typed "\n" and an escaped line break would look the same.
bool isEscaped(char32_t value) {
  return value < 0x20 || value == '\\' || (value >= 0x7F && value < 0xA0) || (value >= 0x202A && value <= 0x202E) ||
         (value >= 0x2066 && value <= 0x2069);
}

// What a terminal would act on: a C0 control, DEL, a C1 control or a bidirectional control.
bool holdsRawControl(const std::string& text) {
  // Moving on by single bytes is enough: in well-formed UTF-8 the lead bytes C2 and E2 never occur
  // inside another character.
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // Past the end this yields 0, which fails each range test below, so a sequence cut off at the
    // end is neither read out of bounds nor counted as a control.
    const auto next = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0; };
    if (byte == 0xC2 && next(1) >= 0x80 && next(1) < 0xA0) return true;
    if (byte == 0xE2 && next(1) == 0x80 && next(2) >= 0xAA && next(2) <= 0xAE) return true;
    if (byte == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9) return true;
  }
  return false;
}

// Every Unicode scalar value, between two letters: what a terminal acts on is escaped, the
// rest kept byte for byte; in JSON the value read back is the one written.
TEST(TerminalText, EveryCharacterIsKeptOrEscaped) {
  for (char32_t value = 0; value <= 0x10FFFF; ++value) {
    // Surrogates have no valid UTF-8 form, and `dump` throws on ill-formed text.
    if (value >= 0xD800 && value <= 0xDFFF) continue;
    const std::string text = "a" + utf8(value) + "b";
    const std::string shown = TerminalText::escapingControls(text);
    ASSERT_FALSE(holdsRawControl(shown)) << std::hex << static_cast<std::uint32_t>(value);
    // Works in both directions: it fails when a listed character comes through unchanged and also
    // when any other character is altered.
    ASSERT_EQ(shown == text, !isEscaped(value)) << std::hex << static_cast<std::uint32_t>(value);

    // `dump` already escapes the C0 controls but writes DEL, the C1 controls and the bidirectional
    // controls raw, so those are left for the function under test.
    const std::string json = nlohmann::json(text).dump();
    const std::string jsonShown = TerminalText::escapingControlsInJson(json);
    ASSERT_FALSE(holdsRawControl(jsonShown)) << std::hex << static_cast<std::uint32_t>(value);
    ASSERT_EQ(nlohmann::json::parse(jsonShown), text) << std::hex << static_cast<std::uint32_t>(value);
  }
}

// Every text of one or two bytes, well-formed or not, comes out free of what a terminal acts on.
TEST(TerminalText, EveryShortByteStringComesOutInert) {
  for (unsigned first = 0; first < 256; ++first) {
    // -1 stands for no second byte, so each first byte is also tried alone, as a sequence that may
    // be cut short.
    for (int second = -1; second < 256; ++second) {
      std::string text(1, static_cast<char>(first));
      if (second >= 0) text += static_cast<char>(second);
      ASSERT_FALSE(holdsRawControl(TerminalText::escapingControls(text))) << first << " " << second;
    }
  }
}

} // namespace
} // namespace orvane
