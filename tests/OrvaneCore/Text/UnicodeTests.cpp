#include "Text/Unicode.h"

#include <gtest/gtest.h>

namespace orvane::Text {
namespace {

TEST(Unicode, TrimsSpacesAndTabsButNotLineBreaks) {
  EXPECT_EQ(trimmingSpacesAndTabs(" \t Demo \xE2\x80\x83"), "Demo"); // em space is a space separator
  EXPECT_EQ(trimmingSpacesAndTabs("Demo\n"), "Demo\n");
  EXPECT_EQ(trimmingSpacesAndTabs("   "), "");
  EXPECT_EQ(trimmingWhitespaceAndNewlines("\r\n Demo \xE2\x80\xA8"), "Demo");
  EXPECT_EQ(trimmingSpacesAndTabs("\xFF "), "\xFF"); // a broken byte ends the trim, not the world
}

TEST(Unicode, CountsUserPerceivedCharacters) {
  EXPECT_EQ(graphemeCount("XY"), 2U);
  EXPECT_EQ(graphemeCount("a\r\nb"), 3U);
  EXPECT_EQ(graphemeCount("e\xCC\x81"), 1U);                 // e + combining acute
  EXPECT_EQ(graphemeCount("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"), 1U); // a flag of two regional indicators
  EXPECT_EQ(graphemeCount(""), 0U);
}

TEST(Unicode, ComparesUnderCanonicalEquivalence) {
  EXPECT_TRUE(canonicallyEqual("Caf\xC3\xA9", "Cafe\xCC\x81"));
  EXPECT_FALSE(canonicallyEqual("Cafe", "cafe"));
  EXPECT_FALSE(canonicallyEqual("Caf\xC3\xA9", "Cafe"));
}

TEST(Unicode, LowerCasesWithTheFullMapping) {
  EXPECT_EQ(lowercased("VST3"), "vst3");
  EXPECT_EQ(lowercased("\xC4\xB0"), "i\xCC\x87"); // capital I with dot above becomes two code points
  EXPECT_EQ(lowercased("\xE2\x84\xAA"), "k");      // Kelvin sign
}

TEST(Unicode, CapitalisesEachWord) {
  EXPECT_EQ(capitalized("example audio"), "Example Audio");
  EXPECT_EQ(capitalized("EXAMPLEAUDIO"), "Exampleaudio");
  EXPECT_EQ(capitalized("\xC3\xA9tude (alpha"), "\xC3\x89tude (Alpha");
}

TEST(Unicode, ValidatesUtf8) {
  EXPECT_TRUE(isValidUtf8("Demo \xC2\xB7"));
  EXPECT_FALSE(isValidUtf8("Demo \xC2"));
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // an encoded surrogate
}

} // namespace
} // namespace orvane::Text
