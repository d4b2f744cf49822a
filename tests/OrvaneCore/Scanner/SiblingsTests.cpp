/*
 * Checks how scanner::attachSiblings links records of the same plugin in different formats. Each
 * table row gives a plugin's sibling list before and after the call, and pluginsOf builds both the
 * input and the expected records from that row, so the two can differ only in their siblings. A
 * last test checks the answers a plugin gives about native alternatives once the links are set.
 */
#include "Scanner/Siblings.h"
#include "Support/PluginRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

using F = PluginFormat;
using V = Verdict;

// A non-empty siblingsBefore stands for a list left from earlier, which shows whether the call
// replaces it or leaves it alone.
struct Member {
  std::string name;
  PluginFormat format;
  Verdict verdict;
  std::vector<Sibling> siblingsBefore;
  std::vector<Sibling> siblingsAfter;
};

// The order of the members matters: the expected sibling lists name the other copies in that same
// order.
struct SiblingsCase {
  std::string name;
  std::vector<Member> members;
};

std::vector<Plugin> pluginsOf(const std::vector<Member>& members, bool isAfter) {
  std::vector<Plugin> plugins;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& member = members[i];
    // The index goes into the vendor, identifier and folder, so no two records of a row agree in
    // them: record 0 has "Vendor 0" and "com.example.0", record 1 has "Vendor 1" and
    // "com.example.1". Records that are linked must therefore have been matched by name.
    plugins.push_back(testing::makePlugin(member.name, member.format, member.verdict,
                                          {.vendor = "Vendor " + std::to_string(i),
                                           .version = "1.0",
                                           .identifier = "com.example." + std::to_string(i),
                                           .executable = "Binary",
                                           .archs = std::vector<Arch>{Arch::x86_64},
                                           .siblings = isAfter ? member.siblingsAfter : member.siblingsBefore,
                                           .folder = "/Plug-Ins/" + std::to_string(i)}));
  }
  return plugins;
}

class AttachSiblingsTest : public ::testing::TestWithParam<SiblingsCase> {};

// Comparing whole records also checks that order and every other field stay as they were.
TEST_P(AttachSiblingsTest, SetsSiblingsAndNothingElse) {
  std::vector<Plugin> plugins = pluginsOf(GetParam().members, false);
  // Works on the vector in place, so the input has to be a separate copy from the expected
  // records.
  scanner::attachSiblings(plugins);
  EXPECT_EQ(plugins, pluginsOf(GetParam().members, true));
}

// Case, spaces and hyphens do not matter when names are matched, so "Gamma FX" and "gamma-fx" are
// linked, but the digit keeps "Gamma FX 2" apart. A name with nothing but punctuation is left out
// altogether: the first "---" keeps its old aax entry and is not linked to the second. "Solo" does
// take part but has no partner, so its old entry is cleared.
INSTANTIATE_TEST_SUITE_P(
    Siblings, AttachSiblingsTest,
    ::testing::Values(
        SiblingsCase{"ThreeFormatsOfOnePlugin",
                     {{"Alpha Synth", F::vst2, V::intel, {}, {{F::vst3, V::universal}, {F::au, V::native}}},
                      {"Alpha Synth", F::vst3, V::universal, {}, {{F::vst2, V::intel}, {F::au, V::native}}},
                      {"alpha synth", F::au, V::native, {}, {{F::vst2, V::intel}, {F::vst3, V::universal}}}}},
        SiblingsCase{"SameFormatIsNoSibling",
                     {{"Beta", F::vst3, V::intel, {}, {}}, {"Beta", F::vst3, V::native, {}, {}}}},
        SiblingsCase{"EachCopyOfAFormatIsListed",
                     {{"Delta", F::au, V::native, {}, {{F::vst3, V::intel}}},
                      {"Delta", F::vst3, V::intel, {}, {{F::au, V::native}, {F::au, V::intel}}},
                      {"Delta", F::au, V::intel, {}, {{F::vst3, V::intel}}}}},
        SiblingsCase{"NameSpellingIgnoredButNumbersCount",
                     {{"Gamma FX", F::vst2, V::intel, {}, {{F::clap, V::native}}},
                      {"Gamma FX 2", F::vst3, V::native, {}, {}},
                      {"gamma-fx", F::clap, V::native, {}, {{F::vst2, V::intel}}}}},
        SiblingsCase{"PunctuationOnlyNamesStayOutside",
                     {{"---", F::vst2, V::intel, {{F::aax, V::native}}, {{F::aax, V::native}}},
                      {"---", F::vst3, V::native, {}, {}},
                      {"Solo", F::au, V::intel, {{F::aax, V::native}}, {}}}}),
    [](const auto& row) { return row.param.name; });

TEST(SiblingsCoverage, NativeCopyInAnotherFormatCoversTheIntelOne) {
  std::vector<Plugin> plugins = pluginsOf({{"Alpha Synth", F::vst2, V::intel, {}, {}},
                                           {"Alpha Synth", F::vst3, V::universal, {}, {}},
                                           {"alpha synth", F::au, V::native, {}, {}},
                                           {"Beta", F::vst3, V::intel, {}, {}},
                                           {"Beta", F::vst3, V::native, {}, {}}},
                                          false);
  scanner::attachSiblings(plugins);
  EXPECT_TRUE(plugins[0].isCovered());
  // A universal copy counts as a native alternative just as a native one does.
  EXPECT_EQ(plugins[0].nativeAlternatives(), (std::vector<PluginFormat>{F::vst3, F::au}));
  // The native Beta does not help the Intel one: both are vst3, and copies of the same format are
  // not siblings.
  EXPECT_TRUE(plugins[3].isLost());
}

} // namespace
} // namespace orvane
