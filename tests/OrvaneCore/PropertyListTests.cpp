/*
 * Checks that XML and binary property lists with the same content read alike, and that unusable
 * input gives no dictionary. The first test writes one record in both forms and runs the same
 * checks on each; the rejection rows are run one by one through parseDictionary().
 */
#include "PropertyList/PropertyListReader.h"

#include "BundleKit/BundleWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

// Gives a view into the string without copying it, so the string must live for as long as the span
// is used.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(PropertyList, ReadsXmlAndBinaryAlike) {
  BundleKit::InfoPlist info;
  info.set("CFBundleName", "Demo \xC2\xB7 Synth").setInteger("Count", 7).setAudioComponents({"Maker: Demo"});
  const std::string xml = info.xml();
  const std::vector<std::uint8_t> binary = info.binary();
  // Both results are built before the loop starts, and each must pass the same checks, so a
  // difference between the two readers shows up here.
  for (const std::optional<PlistDictionary>& parsed :
       {PropertyList::parseDictionary(bytesOf(xml)), PropertyList::parseDictionary(binary)}) {
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->string("CFBundleName"), "Demo \xC2\xB7 Synth");
    EXPECT_EQ(parsed->string("Count"), std::nullopt); // a number is no string
    const PlistValue* components = parsed->find("AudioComponents");
    ASSERT_NE(components, nullptr);
    ASSERT_NE(components->asArray(), nullptr);
    EXPECT_EQ(components->asArray()->at(0).asDictionary()->string("name"), "Maker: Demo");
  }
}

struct RejectCase {
  const char* label;
  std::string bytes;
};

class PropertyListRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(PropertyListRejects, GivesNoDictionary) {
  EXPECT_FALSE(PropertyList::parseDictionary(bytesOf(GetParam().bytes)));
}

// Opens and closes the same number of arrays, so the depth can grow without making the XML
// malformed.
std::string nested(int depth) {
  std::string text = R"(<?xml version="1.0"?><plist version="1.0">)";
  for (int i = 0; i < depth; ++i) text += "<array>";
  for (int i = 0; i < depth; ++i) text += "</array>";
  return text + "</plist>";
}

// A well-formed list is still rejected if its root is an array, because a dictionary is required.
// The truncated binary row stops after 11 bytes: the 8-byte signature and a dictionary that refers
// to objects 1 and 2, with no offset table or trailer.
INSTANTIATE_TEST_SUITE_P(
    PropertyList, PropertyListRejects,
    ::testing::Values(RejectCase{"empty", ""}, RejectCase{"text", "just some words"},
                      RejectCase{"topLevelArray", R"(<plist version="1.0"><array><string>a</string></array></plist>)"},
                      RejectCase{"truncatedXml", R"(<plist version="1.0"><dict><key>a</key><string>)"},
                      RejectCase{"truncatedBinary", std::string("bplist00\xD1\x01\x02", 11)},
                      RejectCase{"absurdNesting", nested(200000)}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace orvane
