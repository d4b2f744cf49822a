/*
 * Checks how a path is shortened for display by putting ~ in place of the home folder. Each table
 * row gives a home, a path and the text to show, and one parameterized test compares them. Passing
 * the home in keeps those rows independent of the machine; the last test leaves it out, so there
 * the home comes from HOME, which it sets first.
 */
#include "Report/DisplayPath.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

struct DisplayPathCase {
  std::string name;
  std::string home;
  std::string path;
  std::string shown;
};

class DisplayPathTest : public ::testing::TestWithParam<DisplayPathCase> {};

TEST_P(DisplayPathTest, AbbreviatesHome) {
  EXPECT_EQ(DisplayPath::abbreviatingHome(GetParam().path, GetParam().home), GetParam().shown);
}

// "José" spelled with a precomposed é (NFC) and with e + combining acute (NFD).
const std::string joseNfc = "Jos\xC3\xA9";
const std::string joseNfd = "Jose\xCC\x81";

// A match must end at a slash or at the end of the path: /Users/meadow/x starts with /Users/me but
// stays whole. Matching is by canonical equivalence, so the home's byte length cannot be used to
// cut the path: "José" takes 5 bytes precomposed and 6 decomposed. Whatever follows the matched
// part keeps its own bytes.
INSTANTIATE_TEST_SUITE_P(
    DisplayPath, DisplayPathTest,
    ::testing::Values(
        DisplayPathCase{"HomeItself", "/Users/me", "/Users/me", "~"},
        DisplayPathCase{"Inside", "/Users/me", "/Users/me/Library/Audio/Plug-Ins", "~/Library/Audio/Plug-Ins"},
        DisplayPathCase{"TrailingSlash", "/Users/me", "/Users/me/", "~/"},
        DisplayPathCase{"SharedPrefixOnly", "/Users/me", "/Users/meadow/x", "/Users/meadow/x"},
        DisplayPathCase{"Elsewhere", "/Users/me", "/Library/Audio/Plug-Ins", "/Library/Audio/Plug-Ins"},
        DisplayPathCase{"CaseCounts", "/Users/me", "/users/me/x", "/users/me/x"},
        DisplayPathCase{"HomeInsideThePath", "/Users/me", "/Volumes/Users/me/x", "/Volumes/Users/me/x"},
        DisplayPathCase{"CanonicalSpellingsMatchAndRestIsKept", "/Users/" + joseNfc,
                        "/Users/" + joseNfd + "/" + joseNfd, "~/" + joseNfd},
        DisplayPathCase{"CanonicalSpellingOfHomeItself", "/Users/" + joseNfd, "/Users/" + joseNfc, "~"},
        DisplayPathCase{"AccentCounts", "/Users/" + joseNfc, "/Users/Jose/x", "/Users/Jose/x"},
        // The Kelvin sign is canonically the letter K, so an ASCII path can match.
        DisplayPathCase{"AsciiPathNonAsciiHome", "/Users/\xE2\x84\xAA", "/Users/K/x", "~/x"},
        DisplayPathCase{"InvalidBytesMatchOnlyThemselves", "/home/\xFF", "/home/\xFF/x", "~/x"},
        DisplayPathCase{"DifferentInvalidBytesDoNotMatch", "/home/\xFF", "/home/\xFE/x", "/home/\xFE/x"},
        DisplayPathCase{"RootHomeShortensOnlyItself", "/", "/Library", "/Library"},
        DisplayPathCase{"EmptyHomeShortensNothing", "", "/Library", "/Library"}),
    [](const auto& row) { return row.param.name; });

TEST(DisplayPathProcessHome, ComesFromTheEnvironment) {
  testing::ScopedEnvironment environment;
  // Must be set before the call, which reads the home from the environment.
  environment.set("HOME", "/Users/me");
  EXPECT_EQ(DisplayPath::abbreviatingHome("/Users/me/Music"), "~/Music");
}

} // namespace
} // namespace orvane
