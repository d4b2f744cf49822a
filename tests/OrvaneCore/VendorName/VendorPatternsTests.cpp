#include "VendorName/VendorPatterns.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::Vendor::Patterns {
namespace {

// Every pattern gives the same with ASCII (and the copyright sign) matched by hand as with the regular expressions alone,
// on `text` and on each of its suffixes that `starts` names.
void expectSameMatching(const std::string& text, const std::vector<std::size_t>& starts) {
  // Each way of matching gets its own storage, so the second call cannot overwrite something the
  // first result may still refer to while the two are compared.
  std::string storage;
  std::string regexStorage;
  const std::string_view whole(text);
  EXPECT_EQ(findMark(whole), findMark(whole, Matching::regexOnly)) << '"' << text << '"';
  EXPECT_EQ(removingReservation(whole, storage), removingReservation(whole, regexStorage, Matching::regexOnly))
      << '"' << text << '"';
  EXPECT_EQ(removingCompanyForm(whole, storage), removingCompanyForm(whole, regexStorage, Matching::regexOnly))
      << '"' << text << '"';
  for (const std::size_t start : starts) {
    // A start may equal the text's size, which gives an empty rest. A larger one makes substr
    // throw std::out_of_range, so callers must keep their starts within the text.
    const std::string_view rest = whole.substr(start);
    EXPECT_EQ(secondMarkLength(rest), secondMarkLength(rest, Matching::regexOnly)) << '"' << rest << '"';
    EXPECT_EQ(yearsLength(rest), yearsLength(rest, Matching::regexOnly)) << '"' << rest << '"';
    EXPECT_EQ(byLength(rest), byLength(rest, Matching::regexOnly)) << '"' << rest << '"';
  }
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
struct TextCase {
  const char* label;
  std::string text;
};

class AsciiMatching : public ::testing::TestWithParam<TextCase> {};

TEST_P(AsciiMatching, IsTheRegularExpressions) {
  const std::string& text = GetParam().text;
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i <= text.size(); ++i) starts.push_back(i);
  expectSameMatching(text, starts);
}

// The edges of each pattern: cases, marks back to back, years without separators, "by" with
// and without space, each company form with and without its dots, forms inside words, the
// phrases at word edges and before line breaks, and every kind of ASCII white space.
INSTANTIATE_TEST_SUITE_P(
    VendorPatterns, AsciiMatching,
    ::testing::Values(
        TextCase{"Empty", ""}, TextCase{"Sign", "\u00A9 2020 \u00A9 Example \u00A9Inc \u00A9"},
        TextCase{"SignBeforeForm", "Example\u00A9GmbH"}, TextCase{"OtherNonAscii", "\u00A9 2020 Caf\u00E9 GmbH"},
        TextCase{"NextLineAfterSign", "\u00A9\u0085 2020 X\u00A0Inc"}, TextCase{"MarkCases", "x (C) CopyRIGHT (c)copyright"},
        TextCase{"BrokenMarks", "(c copyrigh ( c) c)"},
        TextCase{"Years", " ,2019-2020,2021 , 2022 -  2023-202 19999"},
        TextCase{"YearsAfterSpaces", "\t\v\f\r\n 2020\x1f 2021"}, TextCase{"By", ", by  Example BY\tX byX by"},
        TextCase{"Forms", "Example Inc. Example inc Example LLC Example ltd. Example Limited"},
        TextCase{"EachForm", "A GmbH"}, TextCase{"AG", "A, AG."}, TextCase{"Corp", "A corp"},
        TextCase{"Corporation", "A Corporation."}, TextCase{"Co", "A Co"}, TextCase{"AB", "A AB"},
        TextCase{"BV", "A BV"}, TextCase{"BDotV", "A B.V."}, TextCase{"BDotVNoDot", "A B.V"},
        TextCase{"Oy", "A Oy"}, TextCase{"Pty", "A Pty"}, TextCase{"Sarl", "A SARL"}, TextCase{"SL", "A S.L."},
        TextCase{"SLNoDot", "A SL"}, TextCase{"KK", "A K.K."}, TextCase{"KKWhole", "A KK"},
        TextCase{"SA", "A S.A."}, TextCase{"SANoDot", "A sa"}, TextCase{"Srl", "A srl"}, TextCase{"Aps", "A ApS"},
        TextCase{"FormInsideWord", "A Xinc"}, TextCase{"FormAfterUnderscore", "A _Inc"},
        TextCase{"FormAfterDigit", "A 9Inc"}, TextCase{"FormAfterDash", "A-Inc"}, TextCase{"FormAlone", "Inc"},
        TextCase{"TwoDots", "A Inc.."}, TextCase{"DotSpaceDot", "A Inc. ."}, TextCase{"TrailingBreaks", "A GmbH \r\n"},
        TextCase{"FormThenText", "A GmbH Audio"}, TextCase{"CommasBeforeForm", "A ,, , Ltd"},
        TextCase{"Reserved", "(c) 2020 A. All Rights Reserved."},
        TextCase{"ReservedInsideWord", "(c) 2020 A xall rights reserved"},
        TextCase{"ReservedThenWord", "(c) 2020 A all rights reservedx"},
        TextCase{"ReservedBeforeBreak", "(c) 2020 A all rights reserved\n"},
        TextCase{"ReservedOnEarlierLine", "A all rights reserved\nB"},
        TextCase{"German", "(c) 2020 B alle Rechte vorbehalten, C"},
        TextCase{"ReservedAfterCarriageReturn", "A\rall rights reserved"}),
    [](const ::testing::TestParamInfo<TextCase>& each) { return std::string(each.param.label); });

// Texts strung together from the pieces copyright lines are made of, in many orders.
TEST(AsciiMatchingMixed, IsTheRegularExpressions) {
  static constexpr std::array<std::string_view, 36> pieces = {
      "\u00A9", "\u00A92020", "(c)", "(C)", "Copyright", "COPYRIGHT", "copyright", "2019", "2020-2023", "1999,", "-", ",", " ", "  ",
      "\t", "\n", "\r\n", "\v", "by", "By ", "Example", "Audio", "x", "_", "9", ".", ";", "Inc", "inc.",
      "GmbH", "B.V.", "s.l", "Corporation", "corp", "All rights reserved", "alle Rechte vorbehalten"};
  // The fixed seed gives the same texts on each run, so a failing text can be reproduced.
  std::mt19937 random(20260103);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    std::vector<std::size_t> starts = {0};
    // One to nine pieces, since the remainder lies between 0 and 8.
    const std::size_t count = 1 + random() % 9;
    for (std::size_t i = 0; i < count; ++i) {
      text += pieces[random() % pieces.size()];
      // The size after each piece is where the next one begins, and the last start is the end of
      // the text.
      starts.push_back(text.size());
    }
    expectSameMatching(text, starts);
    // Stops at the first text that differs, so that one cause does not fill the output with up to
    // 2000 rounds.
    if (HasFailure()) return;
  }
}

} // namespace
} // namespace orvane::Vendor::Patterns
