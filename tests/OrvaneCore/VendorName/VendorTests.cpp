#include "VendorName/Vendor.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orvane {
namespace {

using Name = std::optional<std::string>;

// Zero or a negative count gives the empty string.
std::string repeated(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only.
struct HolderCase {
  std::string name;
  std::string text;
  Name expected;
};

// The table is built on the first call, and the language makes that safe when threads race for it.
// The threaded test below reads the same table from all its threads.
const std::vector<HolderCase>& holderCases() {
  static const std::vector<HolderCase> cases = {
      {"WordThenSignThenYears", "Copyright (c) 2019-2023 Example Audio GmbH. All rights reserved.", "Example Audio"},
      {"SignYearAndBy", "© 2021 by Sample Sound Labs, Inc. All rights reserved.", "Sample Sound Labs"},
      {"MarkAfterOtherText", "Demo Synth 1.0, Copyright 2020 Example Audio Ltd", "Example Audio"},
      {"UpperCaseWordAndSuffix", "COPYRIGHT 2020 EXAMPLE AUDIO INC.", "EXAMPLE AUDIO"},

      {"WordWithoutYear", "Copyright Example Audio", std::nullopt},
      {"WordWithYear", "Copyright 2020 Example Audio", "Example Audio"},
      {"WordThenSignWithoutYear", "Copyright © Example Audio", "Example Audio"},
      {"WordTwiceWithoutYear", "Copyright copyright Example Audio", std::nullopt},
      {"WordInsideAnotherWord", "Uncopyrighted 2020 Example", std::nullopt},
      {"WordWithOtherDigitsAsYear", "Copyright \u0662\u0660\u0662\u0663 Example Audio", "Example Audio"},
      {"NoMark", "1.2.3", std::nullopt},

      {"OnlyTheLastSuffixGoes", "© Example Audio Pty Ltd", "Example Audio Pty"},
      {"SuffixFoldsCase", "© 2020 Example Audio \u212A\u212A", "Example Audio"},
      {"HolderBeforeMark", "Example Audio B.V. © 2020", std::nullopt},
      {"SplitAtDotBeforeSuffix", "© 2020 Example Audio B.V.", "Example Audio B"},
      {"ReservedPhraseLeavesComma", "© 2020 Example Audio, all rights reserved", "Example Audio,"},
      {"GermanReservedPhrase", "© 2020 Beispiel Ton GmbH alle Rechte vorbehalten", "Beispiel Ton"},
      {"NothingButReservedPhrase", "© 2020 All rights reserved.", std::nullopt},
      {"ReservedPhraseBeforeInnerLineBreakStays", "© 2020 Example all rights reserved\r more",
       "Example all rights reserved more"},
      {"ReservedPhraseAfterInnerLineBreakGoes", "© 2020 Example\rAll rights reserved\r", "Example"},
      {"SuffixAfterLongRunOfSpacesAndCommas", "© 2020 Example" + repeated(" ,", 500) + "GmbH", "Example"},
      {"SuffixWithinAWordStays", "© 2020 Example Disco", "Example Disco"},
      {"SuffixAfterPunctuation", "© 2020 Example-Ltd", "Example-"},
      {"SuffixBeforeTrailingWhiteSpace", "© 2020 Example Audio GmbH \u2029", "Example Audio"},
      {"SuffixNotAtTheEnd", "© 2020 Example GmbH Audio", "Example GmbH Audio"},
      {"YearsWithDashesAndCommas", "© 2019–2021, 2022 — 2023 Example Audio", "Example Audio"},
      {"ByNeedsWhiteSpaceAfterIt", "© 2020 Byron Audio", "Byron Audio"},

      {"SemicolonEndsName", "© 2020 Example Audio; Demo Synth", "Example Audio"},
      {"EmptyPiecesAreSkipped", "© 2020. Example Audio", "Example Audio"},
      {"LineFeedEndsName", "© 2020 Example Audio\nDemo Synth", "Example Audio"},
      {"CarriageReturnLineFeedDoesNotSplit", "© 2020 Example Audio\r\nDemo Synth", "Example Audio Demo Synth"},
      {"CarriageReturnLineFeedThenReservedPhrase", "© 2020 Example Audio\r\nAll rights reserved", "Example Audio"},
      {"DotWithCombiningMarkDoesNotSplit", "© 2020 Example.\u0301 Audio", "Example.\u0301 Audio"},
      {"UnicodeWhiteSpaceCollapses", "©\u00A02020\u2003Example \t\u00A0Audio\u2029", "Example Audio"},
      {"LineTabulationAndNextLineAreWhiteSpace", "©\v2020\u0085Example\vAudio", "Example Audio"},

      {"OneCharacter", "(C) 2018 X", std::nullopt},
      {"TwoCharacters", "(C) 2018 XY", "XY"},
      {"SeventyNineCharacters", "© 2020 " + repeated("a", 79), repeated("a", 79)},
      {"EightyCharacters", "© 2020 " + repeated("a", 80), std::nullopt},
      {"CountsCharactersNotCodePoints", "© 2020 " + repeated("e\u0301", 79), repeated("e\u0301", 79)},
  };
  return cases;
}

class VendorHolderTest : public ::testing::TestWithParam<HolderCase> {};

TEST_P(VendorHolderTest, FindsHolder) {
  EXPECT_EQ(Vendor::copyrightHolder(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Vendor, VendorHolderTest, ::testing::ValuesIn(holderCases()),
                         [](const auto& row) { return row.param.name; });

TEST(VendorHolder, NoTextHasNoHolder) { EXPECT_EQ(Vendor::copyrightHolder(std::nullopt), std::nullopt); }

// Each thread adds only to its own element, so the counters need no lock, and they are read only
// after every thread has been joined.
TEST(VendorHolder, GivesTheSameAnswersOnManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  // All eight elements exist before the first thread starts. The threads hold references into this
  // vector, so it must not grow while they run.
  std::vector<int> wrongAnswers(8, 0);
  for (int& wrong : wrongAnswers) {
    // Capturing the loop's reference is sound: it stands for the vector's element, which outlives
    // the loop's iteration.
    threads.emplace_back([&wrong] {
      for (const HolderCase& row : holderCases()) wrong += Vendor::copyrightHolder(row.text) == row.expected ? 0 : 1;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrongAnswers, std::vector<int>(8, 0));
}

PlistValue text(std::string value) { return PlistValue{std::move(value)}; }

PlistValue array(std::vector<PlistValue> elements) { return PlistValue{PlistArray(std::move(elements))}; }

// Entries are added in the order written, and their values are moved out of the by-value
// parameter. An empty list makes an empty dictionary.
PlistDictionary dictionary(std::vector<std::pair<std::string, PlistValue>> entries) {
  PlistDictionary made;
  for (auto& [key, value] : entries) made.add(key, std::move(value));
  return made;
}

PlistValue components(std::vector<PlistValue> elements) { return array(std::move(elements)); }

// One element of an AudioComponents list: a dictionary whose single entry is its name, written
// "maker: product" in the rows that expect a maker.
PlistValue component(std::string name) { return PlistValue{dictionary({{"name", text(std::move(name))}})}; }

// One dictionary and the vendor expected from it. As above, the name must be unique and made of
// letters and digits.
struct InfoCase {
  std::string name;
  PlistDictionary info;
  Name expected;
};

const std::vector<InfoCase>& infoCases() {
  const auto fallback = std::pair{std::string("NSHumanReadableCopyright"), text("© 2020 Fallback Audio")};
  static const std::vector<InfoCase> cases = {
      {"ComponentNameIsNotCleaned",
       dictionary({{"AudioComponents", components({component("Example Audio GmbH: Demo Synth")})}, fallback}),
       "Example Audio GmbH"},
      {"ComponentNameIsTrimmed",
       dictionary({{"AudioComponents", components({component(" \tExample Audio\u00A0 : Demo")})}}),
       "Example Audio"},
      {"ComponentNameWithoutColon", dictionary({{"AudioComponents", components({component("Demo Synth")})}, fallback}),
       "Fallback Audio"},
      {"ComponentNameStartingWithColon",
       dictionary({{"AudioComponents", components({component(":Example Audio")})}, fallback}), "Fallback Audio"},
      {"ComponentNameOnlySpacesBeforeColon",
       dictionary({{"AudioComponents", components({component(" \t : Demo")})}, fallback}), "Fallback Audio"},
      {"ComponentsWithANonDictionary",
       dictionary({{"AudioComponents", components({component("Example Audio: Demo"), text("stray")})}, fallback}),
       "Fallback Audio"},
      {"ComponentsEmpty", dictionary({{"AudioComponents", components({})}, fallback}), "Fallback Audio"},

      {"CopyrightKeysInOrder",
       dictionary({{"CFBundleVersion", text("© 2020 Version Audio")},
                   {"CFBundleGetInfoString", text("Demo Synth 1.0")},
                   {"NSHumanReadableCopyright", text("1.2.3")}}),
       "Version Audio"},
      {"FirstCopyrightKeyWins",
       dictionary({{"CFBundleIdentifier", text("com.identifier.synth")},
                   {"CFBundleGetInfoString", text("© 2020 Info Audio")},
                   {"NSHumanReadableCopyright", text("© 2020 Human Audio")}}),
       "Human Audio"},
      {"CopyrightOfAnotherTypeIsAbsent",
       dictionary({{"NSHumanReadableCopyright", PlistValue{std::int64_t{2020}}},
                   {"CFBundleGetInfoString", text("© 2020 Info Audio")}}),
       "Info Audio"},

      {"IdentifierWithHyphen",
       dictionary({{"NSHumanReadableCopyright", text("1.0")},
                   {"CFBundleIdentifier", text("com.example-audio.demosynth")}}),
       "Example Audio"},
      {"IdentifierWithRunOfUnderscores", dictionary({{"CFBundleIdentifier", text("org.sample__sound.x")}}),
       "Sample Sound"},
      {"IdentifierFirstPieceIsLowerCased", dictionary({{"CFBundleIdentifier", text("COM.example.synth")}}), "Example"},
      {"IdentifierWordsAreCapitalised", dictionary({{"CFBundleIdentifier", text("de.EXAMPLE-aUDIO_works.x")}}),
       "Example Audio Works"},
      {"IdentifierEmptyPiecesDropped", dictionary({{"CFBundleIdentifier", text("com..example.x")}}), "Example"},
      {"IdentifierShortNameKept", dictionary({{"CFBundleIdentifier", text("io.x.y")}}), "X"},
      {"IdentifierOfTwoPieces", dictionary({{"CFBundleIdentifier", text("com.example")}}), std::nullopt},
      {"IdentifierTwoPiecesAndEmptyOnes", dictionary({{"CFBundleIdentifier", text(".com..example.")}}), std::nullopt},
      {"IdentifierFirstPieceNotAccepted", dictionary({{"CFBundleIdentifier", text("audio.example.synth")}}),
       std::nullopt},
      {"IdentifierOfAnotherType", dictionary({{"CFBundleIdentifier", array({text("com.example.synth")})}}),
       std::nullopt},
      {"EmptyDictionary", dictionary({}), std::nullopt},
  };
  return cases;
}

class VendorInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(VendorInfoTest, DerivesVendor) { EXPECT_EQ(Vendor::from(&GetParam().info), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Vendor, VendorInfoTest, ::testing::ValuesIn(infoCases()),
                         [](const auto& row) { return row.param.name; });

// A null pointer is valid input and means that there is no property list.
TEST(VendorInfo, NoDictionaryHasNoVendor) { EXPECT_EQ(Vendor::from(nullptr), std::nullopt); }

// Holders are remembered by their copyright text: every text keeps its own holder, the same
// text under another key or after many others gives the same one, and a text with no holder
// lets the next key be tried.
TEST(VendorInfo, RepeatedTextsKeepTheirHolders) {
  // The second round asks for every text again after hundreds of others have gone by, so an answer
  // mixed up or lost in between would show.
  for (int round = 0; round < 2; ++round) {
    // Even numbers use one key and odd ones the other, so neighbouring texts, which differ only in
    // their number, arrive by different keys.
    for (int i = 0; i < 700; ++i) {
      const std::string maker = "Maker " + std::to_string(i);
      const std::string key = i % 2 == 0 ? "NSHumanReadableCopyright" : "CFBundleGetInfoString";
      const PlistDictionary info = dictionary({{key, text("© 2020 " + maker)}});
      EXPECT_EQ(Vendor::from(&info), maker);
    }
    // The first key's text has no mark, so the answer has to come from the second key, whose text
    // was already asked for in the loop above.
    const PlistDictionary secondKey = dictionary({{"NSHumanReadableCopyright", text("no mark here")},
                                                  {"CFBundleGetInfoString", text("© 2020 Maker 1")}});
    EXPECT_EQ(Vendor::from(&secondKey), "Maker 1");
    // The same unmarked text again, now with no other key to turn to. Having no holder must be
    // repeatable as well.
    const PlistDictionary none = dictionary({{"NSHumanReadableCopyright", text("no mark here")}});
    EXPECT_EQ(Vendor::from(&none), std::nullopt);
  }
}

} // namespace
} // namespace orvane
