/*
 * Checks the order in which plugins are listed and the text collation it rests on. The order
 * compares tier, then vendor, then name, then format, and leaves what is still equal as a tie. The
 * first tests cover the tier and the pairwise comparison, the next ones sort whole lists and hold
 * the result against a stable sort, and the last ones test Text::Collation directly. Because the
 * ordering is made once per process, its locale is fixed through a global test environment; the
 * collation tests build their own objects instead.
 */
#include "Scanner/DisplayOrder.h"
#include "Support/PluginRecords.h"
#include "Support/ScopedEnvironment.h"
#include "Text/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace orvane {
namespace {

using F = PluginFormat;
using V = Verdict;

// U+FFFF in UTF-8. Unicode collation data gives it the highest primary weight, so it can stand in
// for a missing vendor and rank after real text.
const std::string noVendorText = "\xEF\xBF\xBF";

// The process makes its ordering once, from the environment at first use; fixing the locale
// before any test runs keeps the order tests independent of the machine's settings.
class EnglishLocale : public ::testing::Environment {
public:
  void SetUp() override { environment_.emplace().set("LC_ALL", "en_US.UTF-8"); }
  void TearDown() override { environment_.reset(); }

private:
  // Optional, so that the setting lasts from SetUp to TearDown and not for the life of the object,
  // which is created before main.
  std::optional<testing::ScopedEnvironment> environment_;
};

// Initializing this variable registers the environment before main starts the tests. GoogleTest
// takes ownership of the object and deletes it, so nothing here may do so.
[[maybe_unused]] ::testing::Environment* const englishLocale =
    ::testing::AddGlobalTestEnvironment(new EnglishLocale);

using testing::makePlugin;

// A sibling in this list counts as a native copy; the one in intelVst3 does not.
const std::vector<Sibling> nativeVst3 = {{F::vst3, V::native}};
const std::vector<Sibling> intelVst3 = {{F::vst3, V::intel}};

// --- tiers

struct TierCase {
  std::string name;
  Plugin plugin;
  // Lower tiers are listed first.
  int tier;
};

class TierTest : public ::testing::TestWithParam<TierCase> {};

TEST_P(TierTest, FollowsLostCoveredThenVerdict) { EXPECT_EQ(scanner::tier(GetParam().plugin), GetParam().tier); }

// Siblings matter only for Intel and legacy plugins: a native copy moves them from 0 to 1, while
// an Intel copy leaves them at 0. An unreadable plugin stays at 4 and a universal one at 5 even
// with a native sibling.
INSTANTIATE_TEST_SUITE_P(
    DisplayOrder, TierTest,
    ::testing::Values(TierCase{"IntelWithoutNativeCopyIsLost", makePlugin("A", F::vst2, V::intel, {.siblings = intelVst3}), 0},
                      TierCase{"LegacyWithoutCopyIsLost", makePlugin("A", F::vst2, V::legacy), 0},
                      TierCase{"IntelWithNativeCopyIsCovered", makePlugin("A", F::vst2, V::intel, {.siblings = nativeVst3}), 1},
                      TierCase{"LegacyWithNativeCopyIsCovered", makePlugin("A", F::au, V::legacy, {.siblings = nativeVst3}), 1},
                      TierCase{"Unreadable", makePlugin("A", F::vst2, V::unreadable, {.siblings = nativeVst3}), 4},
                      TierCase{"Universal", makePlugin("A", F::vst2, V::universal, {.siblings = nativeVst3}), 5},
                      TierCase{"Native", makePlugin("A", F::vst2, V::native), 6}),
    [](const auto& row) { return row.param.name; });

// --- pairs: `first` comes before `second`, and never the other way round

struct PairCase {
  std::string name;
  Plugin first;
  Plugin second;
};

class DisplayOrderPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(DisplayOrderPairTest, FirstComesFirst) {
  EXPECT_TRUE(scanner::displayOrder(GetParam().first, GetParam().second));
  // A comparison that returned true both ways would break the strict weak ordering that the
  // standard sorts require.
  EXPECT_FALSE(scanner::displayOrder(GetParam().second, GetParam().first));
}

// In most rows a later key points the other way, so only the key under test can give the result.
// TierBeforeVendor, for one, puts vendor Zeta and name Z first, because that plugin is lost (tier
// 0) and Acme's is covered (tier 1). The lowercase acme before Beta would fail in byte order,
// where capitals come first. The CJK and emoji vendors guard the rule that a missing vendor comes
// after any real one.
INSTANTIATE_TEST_SUITE_P(
    DisplayOrder, DisplayOrderPairTest,
    ::testing::Values(
        PairCase{"TierBeforeVendor", makePlugin("Z", F::aax, V::intel, {.vendor = "Zeta"}),
                 makePlugin("A", F::vst2, V::intel, {.vendor = "Acme", .siblings = nativeVst3})},
        PairCase{"UnreadableBeforeUniversal", makePlugin("Z", F::aax, V::unreadable, {.vendor = "Zeta"}),
                 makePlugin("A", F::vst2, V::universal, {.vendor = "Acme"})},
        PairCase{"VendorIgnoresCase", makePlugin("Z", F::aax, V::native, {.vendor = "acme"}), makePlugin("A", F::vst2, V::native, {.vendor = "Beta"})},
        PairCase{"VendorBeforeNoVendor", makePlugin("Z", F::aax, V::native, {.vendor = "Zeta"}), makePlugin("A", F::vst2, V::native)},
        PairCase{"CjkVendorBeforeNoVendor", makePlugin("Z", F::aax, V::native, {.vendor = "音楽工房"}), makePlugin("A", F::vst2, V::native)},
        PairCase{"EmojiVendorBeforeNoVendor", makePlugin("Z", F::aax, V::native, {.vendor = "🎹 Keys"}), makePlugin("A", F::vst2, V::native)},
        PairCase{"NameIgnoresCase", makePlugin("alpha", F::aax, V::native, {.vendor = "Acme"}), makePlugin("Beta", F::vst2, V::native, {.vendor = "Acme"})},
        PairCase{"NameWithoutVendors", makePlugin("alpha", F::aax, V::native), makePlugin("Beta", F::vst2, V::native)},
        PairCase{"FormatLast", makePlugin("Alpha", F::vst3, V::native, {.vendor = "Acme"}), makePlugin("Alpha", F::au, V::native, {.vendor = "Acme"})},
        PairCase{"CaseOnlyDifferencesLeaveItToFormat", makePlugin("ALPHA", F::vst3, V::native, {.vendor = "ACME"}),
                 makePlugin("alpha", F::au, V::native, {.vendor = "acme"})}),
    [](const auto& row) { return row.param.name; });

// These two differ only in letter case and folder. Neither is a sort key, so the comparison is
// false in both directions and a stable sort keeps them in the order they were found.
TEST(DisplayOrderTies, AreNotOrdered) {
  const Plugin found = makePlugin("Alpha", F::vst3, V::native, {.vendor = "Acme", .folder = "/Library/Audio/Plug-Ins/VST3"});
  const Plugin again =
      makePlugin("ALPHA", F::vst3, V::native, {.vendor = "acme", .folder = "/Users/me/Library/Audio/Plug-Ins/VST3"});
  EXPECT_FALSE(scanner::displayOrder(found, found));
  EXPECT_FALSE(scanner::displayOrder(found, again));
  EXPECT_FALSE(scanner::displayOrder(again, found));
}

// --- sorting

std::vector<std::string> pathsOf(const std::vector<Plugin>& plugins) {
  std::vector<std::string> paths;
  for (const Plugin& each : plugins) paths.push_back(each.path);
  return paths;
}

TEST(DisplayOrderSort, PutsLostCoveredUnreadableUniversalNative) {
  // Given in exactly the reverse of the expected order.
  std::vector<Plugin> plugins = {makePlugin("Native", F::vst3, V::native), makePlugin("Universal", F::vst3, V::universal),
                                 makePlugin("Unreadable", F::vst3, V::unreadable),
                                 makePlugin("Covered", F::vst2, V::intel, {.siblings = nativeVst3}), makePlugin("Lost", F::vst2, V::intel)};
  scanner::sortIntoDisplayOrder(plugins);
  EXPECT_EQ(pathsOf(plugins),
            (std::vector<std::string>{"/Library/Audio/Plug-Ins/Lost.vst", "/Library/Audio/Plug-Ins/Covered.vst",
                                      "/Library/Audio/Plug-Ins/Unreadable.vst3", "/Library/Audio/Plug-Ins/Universal.vst3",
                                      "/Library/Audio/Plug-Ins/Native.vst3"}));
}

// A list with every key in play and many full ties, so stability shows as well.
std::vector<Plugin> shuffledMixedList() {
  // Holds both a missing vendor and an empty one, along with spellings that differ only in case (a
  // tie) or in accent (not a tie).
  const std::vector<std::optional<std::string>> vendors = {
      std::nullopt, "Acme", "acme", "ACME", "Zeta", "Émile", "Emile", "音楽工房", "🎹 Keys", "", "beta"};
  const std::vector<std::string> names = {"Alpha", "alpha", "Beta", "béta", "Delay 2", "Delay 10", "コーラス", "Ω"};
  const std::vector<PluginFormat> formats(allPluginFormats.begin(), allPluginFormats.end());
  const std::vector<Verdict> verdicts(allVerdicts.begin(), allVerdicts.end());
  const std::vector<std::vector<Sibling>> siblingSets = {{}, nativeVst3, intelVst3};
  // The fixed seed makes each call in one run return the same list, which the tests below rely on
  // when they call this more than once.
  std::mt19937 random(20240131);
  std::vector<Plugin> plugins;
  for (int i = 0; i < 600; ++i) {
    auto pick = [&random](const auto& values) { return values[random() % values.size()]; };
    // The index in the folder gives each plugin its own path. Comparing paths therefore shows
    // whether tied plugins kept their relative order, which names and vendors could not show.
    plugins.push_back(makePlugin(pick(names), pick(formats), pick(verdicts),
                                 {.vendor = pick(vendors), .siblings = pick(siblingSets), .folder = "/Plug-Ins/" + std::to_string(i)}));
  }
  std::shuffle(plugins.begin(), plugins.end(), random);
  return plugins;
}

TEST(DisplayOrderSort, EqualsStableSortWithDisplayOrder) {
  std::vector<Plugin> expected = shuffledMixedList();
  // Copied before the sort below, so that both sorts start from the same order.
  std::vector<Plugin> sorted = expected;
  std::stable_sort(expected.begin(), expected.end(), scanner::displayOrder);
  scanner::sortIntoDisplayOrder(sorted);
  EXPECT_EQ(pathsOf(sorted), pathsOf(expected));
}

TEST(DisplayOrderSort, GivesTheSameOrderOnSeveralThreads) {
  std::vector<Plugin> expected = shuffledMixedList();
  scanner::sortIntoDisplayOrder(expected);
  // Each thread sorts its own copy, so the threads share nothing but the ordering itself. The
  // vector has its full size from the start, which keeps the references held by the lambdas valid.
  std::vector<std::vector<Plugin>> results(4, shuffledMixedList());
  std::vector<std::thread> threads;
  for (auto& result : results) threads.emplace_back([&result] { scanner::sortIntoDisplayOrder(result); });
  for (auto& thread : threads) thread.join();
  // Compared only after the joins, when no thread is still writing to a result.
  for (const auto& result : results) EXPECT_EQ(pathsOf(result), pathsOf(expected));
}

// --- the collation behind it

struct LocaleIDCase {
  std::string name;
  // No value means that the variable is unset, which is a separate case from being set to an empty
  // text.
  std::optional<std::string> lcAll;
  std::optional<std::string> lcCollate;
  std::optional<std::string> lang;
  std::string localeID;
};

class CollationLocaleTest : public ::testing::TestWithParam<LocaleIDCase> {};

TEST_P(CollationLocaleTest, ComesFromTheEnvironment) {
  const LocaleIDCase& row = GetParam();
  testing::ScopedEnvironment environment;
  // Sets or clears all three, so that nothing from the machine's own environment reaches the
  // result.
  environment.set("LC_ALL", row.lcAll).set("LC_COLLATE", row.lcCollate).set("LANG", row.lang);
  EXPECT_EQ(Text::collationLocaleIDFromEnvironment(), row.localeID);
}

// LC_ALL comes before LC_COLLATE, and that before LANG; the first one that is set and not empty
// decides. C and POSIX are real choices, not gaps: LC_ALL=C gives the root locale even though LANG
// names German. From the chosen value, everything from the first dot or @ on is dropped, so
// ca_ES.UTF-8@valencia becomes ca_ES.
INSTANTIATE_TEST_SUITE_P(
    DisplayCollation, CollationLocaleTest,
    ::testing::Values(LocaleIDCase{"LcAllWins", "sv_SE.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "sv_SE"},
                      LocaleIDCase{"EmptyLcAllIsUnset", "", "de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"},
                      LocaleIDCase{"LangLast", std::nullopt, std::nullopt, "fr_FR.UTF-8", "fr_FR"},
                      LocaleIDCase{"NothingSetIsRoot", std::nullopt, std::nullopt, std::nullopt, ""},
                      LocaleIDCase{"CIsRootEvenOverLang", "C", std::nullopt, "de_DE.UTF-8", ""},
                      LocaleIDCase{"CUtf8IsRoot", std::nullopt, "C.UTF-8", std::nullopt, ""},
                      LocaleIDCase{"PosixIsRoot", std::nullopt, std::nullopt, "POSIX", ""},
                      LocaleIDCase{"ModifierDropped", std::nullopt, std::nullopt, "sr_RS@latin", "sr_RS"},
                      LocaleIDCase{"CodesetAndModifierDropped", "ca_ES.UTF-8@valencia", std::nullopt, std::nullopt,
                                   "ca_ES"}),
    [](const auto& row) { return row.param.name; });

struct CollationCase {
  std::string name;
  std::string localeID;
  std::string a;
  std::string b;
  // The expected sign of comparing a with b: -1 when a comes first, 0 for a tie, 1 when b does.
  int sign;
};

class CollationOrderTest : public ::testing::TestWithParam<CollationCase> {};

// Comparisons promise only a sign, not a size, so -7 and -1 must both become -1: for -7 this is 0
// - 1.
int signOf(int value) { return (value > 0) - (value < 0); }

TEST_P(CollationOrderTest, CompareAndSortKeysAgree) {
  const CollationCase& row = GetParam();
  const Text::Collation collation(row.localeID);
  EXPECT_EQ(signOf(collation.compare(row.a, row.b)), row.sign);
  // Sort keys are compared as plain bytes, and must give the same answer as comparing the texts,
  // ties included. Otherwise sorting by keys and sorting by displayOrder could disagree.
  EXPECT_EQ(signOf(collation.sortKey(row.a).compare(collation.sortKey(row.b))), row.sign);
}

// The last two rows compare the same words and expect opposite signs, which shows that the locale
// takes effect: German files Ö with O, Swedish puts it after Z.
INSTANTIATE_TEST_SUITE_P(
    DisplayCollation, CollationOrderTest,
    ::testing::Values(CollationCase{"CaseIgnored", "", "Acme Audio", "ACME audio", 0},
                      CollationCase{"AccentsCount", "en_US", "resume", "résumé", -1},
                      CollationCase{"NotByteOrder", "en_US", "apple", "Banana", -1},
                      CollationCase{"GermanSortsUmlautWithO", "de_DE", "Öl", "Zebra", -1},
                      CollationCase{"SwedishSortsUmlautAfterZ", "sv_SE", "Öl", "Zebra", 1}),
    [](const auto& row) { return row.param.name; });

class NoVendorTextTest : public ::testing::TestWithParam<std::string> {};

TEST_P(NoVendorTextTest, RanksAfterOrdinaryText) {
  const Text::Collation collation(GetParam());
  for (const std::string text : {"zzzz", "ÿ", "Ω", "漢字", "한글", "かな", "ไทย", "עברית", "😀", "🧑‍🎤",
                                 "\xF3\xB0\x80\x80" /* private use */, "\xEF\xBF\xBD"}) {
    EXPECT_LT(collation.compare(text, noVendorText), 0) << text;
    EXPECT_LT(collation.sortKey(text), collation.sortKey(noVendorText)) << text;
  }
}

// GoogleTest does not accept an empty test name, so the root locale gets a name here.
INSTANTIATE_TEST_SUITE_P(DisplayCollation, NoVendorTextTest,
                         ::testing::Values("", "en_US", "de_DE", "sv_SE", "ja_JP", "zh_CN", "ko_KR", "th_TH"),
                         [](const auto& row) { return row.param.empty() ? std::string("root") : row.param; });

} // namespace
} // namespace orvane
