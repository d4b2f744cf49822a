#include "Records/PluginJsonText.h"
#include "Records/RecordsJson.h"

#include "Support/PluginRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvane {
namespace {

using testing::makePlugin;

// The JSON tree's text with `margin` after each line break, as the report indents it.
std::string treeText(const Plugin& plugin, const std::string& margin) {
  const std::optional<std::string> text = dumpJson(toJson(plugin), 2);
  std::string indented;
  for (const char c : text.value()) {
    indented += c;
    if (c == '\n') indented += margin;
  }
  return indented;
}

struct RecordCase {
  const char* label;
  std::function<void(Plugin&)> change;
};

class PluginJsonText : public ::testing::TestWithParam<RecordCase> {};

// The streamed text must be the tree's byte for byte: every optional key present and absent,
// empty and full lists, and strings the writer has to escape or repair.
TEST_P(PluginJsonText, MatchesTheJsonTree) {
  Plugin plugin = makePlugin("Demo", PluginFormat::vst3, Verdict::intel);
  GetParam().change(plugin);
  for (const std::string margin : {"", "  "}) {
    std::string streamed = "x";
    appendPluginJson(streamed, plugin, margin);
    EXPECT_EQ(streamed, "x" + treeText(plugin, margin)) << "margin \"" << margin << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, PluginJsonText,
    ::testing::Values(
        RecordCase{"AsMade", [](Plugin&) {}},
        RecordCase{"NoOptionalField",
                   [](Plugin& p) {
                     p.vendor = p.version = p.identifier = p.executable = p.problem = std::nullopt;
                     p.archs = std::nullopt;
                     p.siblings.clear();
                   }},
        RecordCase{"EveryField",
                   [](Plugin& p) {
                     p.vendor = "Acme";
                     p.version = "1.0";
                     p.identifier = "com.acme.demo";
                     p.executable = "Demo";
                     p.problem = "Demo is not a Mach-O binary";
                     p.archs = std::vector<Arch>{Arch::x86_64, Arch::arm64, Arch::i386};
                     p.siblings = {{PluginFormat::au, Verdict::native}, {PluginFormat::vst2, Verdict::intel}};
                   }},
        RecordCase{"EmptyArchitectures", [](Plugin& p) { p.archs = std::vector<Arch>{}; }},
        RecordCase{"OneSibling", [](Plugin& p) { p.siblings = {{PluginFormat::clap, Verdict::universal}}; }},
        RecordCase{"EmptyStrings",
                   [](Plugin& p) {
                     p.name.clear();
                     p.vendor = "";
                     p.problem = "";
                   }},
        RecordCase{"QuotesAndBackslashes", [](Plugin& p) { p.name = R"(say "hi" \ back\slash)"; }},
        RecordCase{"ControlCharacters", [](Plugin& p) { p.vendor = std::string("a\tb\nc\rd\x01\x1f\b\f", 12); }},
        RecordCase{"NulInside", [](Plugin& p) { p.version = std::string("1\0" "2", 3); }},
        RecordCase{"Delete", [](Plugin& p) { p.identifier = "com.\x7f.demo"; }},
        RecordCase{"Utf8", [](Plugin& p) { p.name = "Caf\xC3\xA9 \xE2\x80\xAE \xF0\x9F\x8E\xB9"; }},
        RecordCase{"InvalidUtf8", [](Plugin& p) { p.path = "/p/\xFF\xFE.vst3"; }},
        RecordCase{"CutUtf8AtTheEnd", [](Plugin& p) { p.executable = "Demo\xE2\x80"; }},
        RecordCase{"OverlongUtf8", [](Plugin& p) { p.bundleName = "\xC0\xAF.vst3"; }},
        RecordCase{"Surrogate", [](Plugin& p) { p.problem = "\xED\xA0\x80 could not be read"; }}),
    [](const ::testing::TestParamInfo<RecordCase>& each) { return std::string(each.param.label); });

// The writer tests eight bytes at once: every byte value, at each place of texts shorter than
// a word, of one word, and of words and a tail, is copied or escaped as the tree does it.
TEST(PluginJsonTextBytes, EachByteAtEachPlaceMatchesTheJsonTree) {
  for (const std::size_t length : {1, 7, 8, 9, 16, 17}) {
    for (std::size_t place = 0; place < length; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        Plugin plugin = makePlugin("Demo", PluginFormat::vst3, Verdict::intel);
        plugin.name = std::string(length, 'a');
        plugin.name[place] = static_cast<char>(byte);
        std::string streamed;
        appendPluginJson(streamed, plugin, "  ");
        ASSERT_EQ(streamed, treeText(plugin, "  ")) << "byte " << byte << " at " << place << " of " << length;
      }
    }
  }
}

// A record longer than the room the writer takes ahead, after text already in the string.
TEST(PluginJsonTextBytes, LongRecordAfterEarlierText) {
  Plugin plugin = makePlugin("Demo", PluginFormat::vst3, Verdict::intel);
  plugin.path = "/" + std::string(5000, 'p') + "/Demo.vst3";
  plugin.problem = std::string(3000, '"');
  std::string streamed(70000, 'x');
  appendPluginJson(streamed, plugin, "  ");
  EXPECT_EQ(streamed, std::string(70000, 'x') + treeText(plugin, "  "));
}

} // namespace
} // namespace orvane
