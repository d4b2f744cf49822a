/*
 * Checks the plain records of a scan: the mapping of extensions and raw names to enums, the rules
 * that relate a plugin to its siblings, the summary counts, the default folders and the JSON form.
 * Most tests build a plugin with makePlugin() and change only the fields they are about. The JSON
 * tests write and read back, and also feed hand-written text to the reader to fix what it accepts.
 */
#include "Records/Plugin.h"
#include "Records/RecordsJson.h"
#include "Records/ScanRoot.h"
#include "Records/ScanSummary.h"

#include "Support/PluginRecords.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using testing::makePlugin;

// An expected std::nullopt means the extension belongs to no plugin format.
struct ExtensionCase {
  const char* label;
  const char* extension;
  std::optional<PluginFormat> expected;
};

class BundleExtension : public ::testing::TestWithParam<ExtensionCase> {};

// Matching ignores ASCII case but needs the whole extension. Short names such as "au" or "aax" are
// not bundle extensions and must not match.
TEST_P(BundleExtension, MapsToFormat) {
  EXPECT_EQ(formatFromBundleExtension(GetParam().extension), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Records, BundleExtension,
                         ::testing::Values(ExtensionCase{"vst", "vst", PluginFormat::vst2},
                                           ExtensionCase{"VST", "VST", PluginFormat::vst2},
                                           ExtensionCase{"Vst3", "Vst3", PluginFormat::vst3},
                                           ExtensionCase{"Component", "Component", PluginFormat::au},
                                           ExtensionCase{"clap", "clap", PluginFormat::clap},
                                           ExtensionCase{"AAXPlugin", "AAXPlugin", PluginFormat::aax},
                                           ExtensionCase{"empty", "", std::nullopt},
                                           ExtensionCase{"vst2", "vst2", std::nullopt},
                                           ExtensionCase{"au", "au", std::nullopt},
                                           ExtensionCase{"aax", "aax", std::nullopt},
                                           ExtensionCase{"bundle", "bundle", std::nullopt},
                                           ExtensionCase{"app", "app", std::nullopt},
                                           // Full case mapping: a capital A with a ring does not fold to ASCII.
                                           ExtensionCase{"nonAscii", "cl\xC3\x85p", std::nullopt}),
                         [](const auto& row) { return std::string(row.param.label); });

// The order is that of the enum, not of the labels: "Audio Unit" would sort before any name
// starting with V, yet au comes after vst3. Sorted lists of alternatives depend on this.
TEST(Records, FormatsOrderAsDeclared) {
  EXPECT_TRUE(PluginFormat::vst2 < PluginFormat::aax);
  EXPECT_FALSE(PluginFormat::au < PluginFormat::vst3);
  // A format must not be less than itself, or sorting and ordered containers would misbehave.
  for (PluginFormat format : allPluginFormats) EXPECT_FALSE(format < format);
  EXPECT_EQ(label(PluginFormat::au), "Audio Unit");
  EXPECT_EQ(rawValue(PluginFormat::au), "AU");
}

// Raw values are compared exactly, unlike bundle extensions: "vst3" finds a format as an extension
// but not as a raw value, which is spelled "VST3".
TEST(Records, RawValuesMatchExactly) {
  EXPECT_EQ(verdictFromRawValue("intel"), Verdict::intel);
  EXPECT_EQ(verdictFromRawValue("Intel"), std::nullopt);
  EXPECT_EQ(archFromRawValue("arm64e"), Arch::arm64e);
  EXPECT_EQ(archFromRawValue("ARM64"), std::nullopt);
  EXPECT_EQ(formatFromRawValue("vst3"), std::nullopt);
  EXPECT_TRUE(isAffected(Verdict::legacy));
  // An unreadable plugin is not counted as affected, since nothing is known about its
  // architectures.
  EXPECT_FALSE(isAffected(Verdict::unreadable));
}

// A plugin name and the key that should group its spellings; different names may share one key.
struct FamilyCase {
  const char* label;
  const char* name;
  const char* key;
};

class FamilyKey : public ::testing::TestWithParam<FamilyCase> {};

// Only the name varies between rows. Spaces and punctuation drop out, so "Alpha Synth" and
// "alpha-synth" both become "alphasynth".
TEST_P(FamilyKey, KeepsLowerCasedLettersAndNumbers) {
  EXPECT_EQ(makePlugin(GetParam().name, PluginFormat::vst3, Verdict::native).familyKey(), GetParam().key);
}

// The accents row mixes an e followed by a combining mark with a precomposed letter; each keeps
// its own form, so the key is not normalised. A name with no letters or numbers gives an empty
// key, and a byte that is not valid UTF-8 is dropped while the letters around it stay.
INSTANTIATE_TEST_SUITE_P(
    Records, FamilyKey,
    ::testing::Values(FamilyCase{"spaced", "Alpha Synth", "alphasynth"}, FamilyCase{"hyphen", "alpha-synth", "alphasynth"},
                      FamilyCase{"shouting", "ALPHA synth!", "alphasynth"}, FamilyCase{"digits", "Delay 2", "delay2"},
                      FamilyCase{"punctuation", " -- !! ", ""},
                      // Letters with marks stay whole; full lower-casing maps the capital sharp s.
                      FamilyCase{"accents", "Cre\xCC\x81me \xC3\x89t\xC3\xA9", "cre\xCC\x81me\xC3\xA9t\xC3\xA9"},
                      FamilyCase{"cjk", "\xE9\x9F\xB3 Synth", "\xE9\x9F\xB3synth"},
                      FamilyCase{"romanNumeral", "Synth \xE2\x85\xA1", "synth\xE2\x85\xB1"},
                      FamilyCase{"invalidUtf8", "A\xFF" "B", "ab"}),
    [](const auto& row) { return std::string(row.param.label); });

// Lost and covered divide the affected plugins between them: covered means that at least one
// sibling runs natively, lost means that none does.
TEST(Records, LostAndCoveredFollowNativeSiblings) {
  // The sibling is Intel as well, so having a sibling is not enough to count as covered.
  const Plugin lost = makePlugin("A", PluginFormat::vst2, Verdict::intel, {.siblings = {{PluginFormat::vst3, Verdict::intel}}});
  EXPECT_TRUE(lost.isLost());
  EXPECT_FALSE(lost.isCovered());

  const Plugin covered = makePlugin("A", PluginFormat::vst2, Verdict::intel, {.siblings = {{PluginFormat::vst3, Verdict::universal}}});
  EXPECT_TRUE(covered.isCovered());
  EXPECT_EQ(covered.nativeAlternatives(), std::vector<PluginFormat>{PluginFormat::vst3});

  // The siblings are given out of order and with vst3 twice. The result is sorted by format, puts
  // au last, and keeps the duplicate; the universal and the native sibling both count.
  const Plugin several = makePlugin("A", PluginFormat::vst2, Verdict::legacy,
                                    {.siblings = {{PluginFormat::au, Verdict::native},
                                                  {PluginFormat::vst3, Verdict::universal},
                                                  {PluginFormat::vst3, Verdict::native}}});
  EXPECT_EQ(several.nativeAlternatives(),
            (std::vector<PluginFormat>{PluginFormat::vst3, PluginFormat::vst3, PluginFormat::au}));

  // A native sibling is present each time, so these verdicts are kept out of both groups by the
  // plugin's own verdict, not by a lack of alternatives.
  for (Verdict verdict : {Verdict::universal, Verdict::native, Verdict::unreadable}) {
    const Plugin fine = makePlugin("A", PluginFormat::vst2, verdict, {.siblings = {{PluginFormat::vst3, Verdict::native}}});
    EXPECT_FALSE(fine.isLost());
    EXPECT_FALSE(fine.isCovered());
  }
}

TEST(Records, SummaryCountsEveryVerdict) {
  EXPECT_EQ(ScanSummary(std::vector<Plugin>{}), ScanSummary());
  const std::vector<Plugin> plugins = {
      makePlugin("U", PluginFormat::vst3, Verdict::universal),
      makePlugin("N", PluginFormat::vst3, Verdict::native),
      makePlugin("I", PluginFormat::vst2, Verdict::intel),
      makePlugin("C", PluginFormat::vst2, Verdict::intel, {.siblings = {{PluginFormat::au, Verdict::native}}}),
      makePlugin("L", PluginFormat::vst2, Verdict::legacy),
      makePlugin("X", PluginFormat::clap, Verdict::unreadable),
  };
  const ScanSummary summary(plugins);
  EXPECT_EQ(summary.total, 6);
  EXPECT_EQ(summary.universal, 1);
  EXPECT_EQ(summary.native, 1);
  EXPECT_EQ(summary.intel, 2);
  EXPECT_EQ(summary.legacy, 1);
  EXPECT_EQ(summary.unreadable, 1);
  EXPECT_EQ(summary.lost, 2);
  EXPECT_EQ(summary.covered, 1);
  EXPECT_EQ(summary.fine(), 2);
  EXPECT_EQ(summary.affected(), 3);
}

// Fields without a value are left out of the object rather than written as null. The exact
// comparison of keys would notice an added one, and their order is alphabetical because
// nlohmann::json sorts object keys by default.
TEST(RecordsJson, MinimalPluginHasSixKeysAndReadsBack) {
  const Plugin minimal = makePlugin("Demo", PluginFormat::au, Verdict::unreadable);
  const nlohmann::json json = toJson(minimal);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"bundleName", "format", "name", "path", "siblings", "verdict"}));
  EXPECT_EQ(pluginFromJson(json), minimal);
}

// Sets the optional fields that the minimal record leaves empty, so a field that is written but
// not read back, or the reverse, breaks the comparison. The architectures must keep their order.
TEST(RecordsJson, FullPluginRoundTrips) {
  Plugin full = makePlugin("Demo", PluginFormat::vst2, Verdict::intel, {.siblings = {{PluginFormat::vst3, Verdict::universal}}});
  full.vendor = "Example Audio";
  full.version = "1.0";
  full.identifier = "com.example.demo";
  full.executable = "Demo";
  full.archs = std::vector<Arch>{Arch::x86_64, Arch::i386};
  full.problem = "Info.plist could not be read";
  EXPECT_EQ(pluginFromJson(toJson(full)), full);
  EXPECT_EQ(toJson(full)["archs"], nlohmann::json::parse(R"(["x86_64","i386"])"));
}

// Each row holds JSON text that parses; only its acceptance as a plugin differs.
struct ReadCase {
  const char* label;
  const char* json;
  bool isAccepted;
};

class PluginJsonRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PluginJsonRead, IsStrict) {
  EXPECT_EQ(pluginFromJson(nlohmann::json::parse(GetParam().json)).has_value(), GetParam().isAccepted);
}

// Holds the members the rows share, without braces and without "format". Adjacent string literals
// join, so each row adds its own ending and the closing brace.
#define ORVANE_PLUGIN_BASE R"("path":"/p","bundleName":"p.vst3","name":"p","verdict":"native","siblings":[])"

// A null optional field is accepted and an unknown key does no harm, but a wrong type, an unknown
// enum value or a missing required key rejects the whole record.
INSTANTIATE_TEST_SUITE_P(
    RecordsJson, PluginJsonRead,
    ::testing::Values(ReadCase{"valid", "{" ORVANE_PLUGIN_BASE R"(,"format":"VST3"})", true},
                      ReadCase{"lowerCaseFormat", "{" ORVANE_PLUGIN_BASE R"(,"format":"vst3"})", false},
                      ReadCase{"nullVendor", "{" ORVANE_PLUGIN_BASE R"(,"format":"VST3","vendor":null})", true},
                      ReadCase{"unknownKey", "{" ORVANE_PLUGIN_BASE R"(,"format":"VST3","extra":1})", true},
                      ReadCase{"numberVendor", "{" ORVANE_PLUGIN_BASE R"(,"format":"VST3","vendor":3})", false},
                      ReadCase{"unknownArch", "{" ORVANE_PLUGIN_BASE R"(,"format":"VST3","archs":["m68k"]})", false},
                      ReadCase{"missingFormat", "{" ORVANE_PLUGIN_BASE "}", false},
                      ReadCase{"notObject", "[1]", false}),
    [](const auto& row) { return std::string(row.param.label); });

// A sibling without a verdict rejects the plugin that holds it, and a root without "exists" is
// refused too; neither is filled in with a default.
TEST(RecordsJson, SiblingsAndRootsAreStrict) {
  EXPECT_FALSE(pluginFromJson(nlohmann::json::parse(
      R"({"path":"/p","bundleName":"p","name":"p","format":"AU","verdict":"intel","siblings":[{"format":"AU"}]})")));
  EXPECT_FALSE(scanRootFromJson(nlohmann::json::parse(R"({"path":"/x","isEnabled":true})")));
  // The two roots carry opposite flags, so reading one flag in place of the other would change the
  // result.
  const std::vector<ScanRoot> roots = {{"/a", true, false}, {"/b", false, true}};
  EXPECT_EQ(scanRootsFromJson(toJson(roots)), roots);
}

// By default nlohmann::json throws when it writes invalid UTF-8. Here each bad byte has to become
// U+FFFD, so the two bytes FF FE turn into two replacement characters and the output is still
// valid JSON.
TEST(RecordsJson, InvalidUtf8IsReplacedNotThrown) {
  Plugin odd = makePlugin("Demo", PluginFormat::vst3, Verdict::native);
  odd.path = "/p/\xFF\xFE.vst3";
  const std::optional<std::string> text = dumpJson(toJson(odd), 2);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("/p/\xEF\xBF\xBD\xEF\xBF\xBD.vst3"), std::string::npos);
  EXPECT_TRUE(nlohmann::json::accept(*text));
}

TEST(Records, DefaultRootsUseTheHomeFolder) {
  const testing::TempTree tree;
  // Taken before the folder is created. Existence is recorded at the time of the call, so this
  // list keeps saying that the folder is absent while the later one finds it.
  const std::vector<ScanRoot> roots = ScanRoot::defaults(tree.root());
  tree.folder("Library/Audio/Plug-Ins");
  const std::vector<ScanRoot> afterCreating = ScanRoot::defaults(tree.root());
  testing::ScopedEnvironment environment;
  // The version without an argument reads HOME, so it must match the list made from an explicit
  // path once the variable points at the tree.
  environment.set("HOME", tree.root());
  EXPECT_EQ(ScanRoot::defaults(), afterCreating);

  ASSERT_EQ(roots.size(), 3U);
  EXPECT_EQ(roots[0].path, "/Library/Audio/Plug-Ins");
  EXPECT_EQ(roots[1].path, tree.root() + "/Library/Audio/Plug-Ins");
  EXPECT_EQ(roots[2].path, "/Library/Application Support/Avid/Audio/Plug-Ins");
  // Roots start enabled even if their folder is absent. Existence is checked only for the folder
  // inside the tree, because the other two depend on the machine.
  for (const ScanRoot& root : roots) EXPECT_TRUE(root.isEnabled);
  EXPECT_FALSE(roots[1].exists);
  EXPECT_TRUE(afterCreating[1].exists);
}

// Equal records must hash equally or hashed containers would miss them. The hashes are not
// compared after the change, since unequal records may still collide.
TEST(Records, EqualRecordsHashEqually) {
  const Plugin a = makePlugin("A", PluginFormat::vst3, Verdict::native);
  Plugin b = a;
  EXPECT_EQ(std::hash<Plugin>{}(a), std::hash<Plugin>{}(b));
  // A vendor that has been set differs from an absent one, so the two records are no longer equal.
  b.vendor = "";
  EXPECT_NE(a, b);
}

} // namespace
} // namespace orvane
