/*
 * Checks the property list reader with XML and binary input: both forms of the same data must give
 * the same values, and malformed, oversized or wrongly rooted input must give no dictionary. The
 * binary inputs that a normal writer would not produce are assembled byte by byte, as objects,
 * then an offset table, then a trailer. Small lists from the same builders are also parsed
 * successfully, which shows that the builders produce valid files.
 */
#include "PropertyList/PropertyListReader.h"

#include "BundleKit/BundleWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace orvane {
namespace {

// The span only points into the string, so the string must outlive each use of it. A temporary
// argument lasts until the end of the full expression, which covers a direct call to the parser.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The name holds a character outside ASCII, so the binary form cannot store it as an ASCII string
// and both text encodings are covered.
TEST(PropertyList, ReadsXmlAndBinaryAlike) {
  BundleKit::InfoPlist info;
  info.set("CFBundleName", "Demo \xC2\xB7 Synth").setInteger("Count", 7).setAudioComponents({"Maker: Demo"});
  const std::string xml = info.xml();
  const std::vector<std::uint8_t> binary = info.binary();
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

// Runs each input through both overloads, since the one that takes a list of keys has to reject
// the same bytes.
TEST_P(PropertyListRejects, GivesNoDictionary) {
  EXPECT_FALSE(PropertyList::parseDictionary(bytesOf(GetParam().bytes)));
  const std::array<std::string_view, 1> keys = {"AudioComponents"};
  EXPECT_FALSE(PropertyList::parseDictionary(bytesOf(GetParam().bytes), keys));
}

// The tags are balanced, so at depth 200000 the text is still well-formed XML and tests depth
// rather than broken syntax.
std::string nested(int depth) {
  std::string text = R"(<?xml version="1.0"?><plist version="1.0">)";
  for (int i = 0; i < depth; ++i) text += "<array>";
  for (int i = 0; i < depth; ++i) text += "</array>";
  return text + "</plist>";
}

// Writes the highest byte first: for width 4 the shifts are 24, 16, 8 and 0. The shift has to be
// signed, because the loop ends when it reaches -8. Bits above the width are dropped by the cast.
void appendBigEndian(std::string& bytes, std::uint64_t value, int width) {
  for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(value >> shift));
}

// A binary property list of `count` one-element arrays; `childOf(i)` names each array's element
// (the last object is an empty array). Chained references nest deeply; references that all
// point at the next object twice make a tree that doubles at every level.
std::string binaryArrays(std::uint32_t count, int elementsEach) {
  std::string bytes = "bplist00";
  std::vector<std::uint64_t> offsets;
  for (std::uint32_t i = 0; i < count; ++i) {
    offsets.push_back(bytes.size());
    // The last object has no successor to refer to, so it is an empty array and ends the chain.
    if (i + 1 == count) {
      bytes.push_back(static_cast<char>(0xA0));
      continue;
    }
    // The low half of the marker holds the element count, so elementsEach must stay below 15, the
    // value that announces a separate length. Each reference names the next object: 200000 objects
    // with one reference nest that deep, while 64 objects with two reach the last one along 2^63
    // paths.
    bytes.push_back(static_cast<char>(0xA0 | elementsEach));
    for (int e = 0; e < elementsEach; ++e) appendBigEndian(bytes, i + 1, 4);
  }
  const std::uint64_t table = bytes.size();
  for (std::uint64_t offset : offsets) appendBigEndian(bytes, offset, 4);
  // The trailer is 32 bytes: six zeros, the offset width, the reference width, then the object
  // count, root index and table position at eight bytes each. The two widths must match the 4 used
  // for references and offsets above.
  bytes += std::string(6, '\0');
  bytes.push_back(4);
  bytes.push_back(4);
  appendBigEndian(bytes, count, 8);
  appendBigEndian(bytes, 0, 8);
  appendBigEndian(bytes, table, 8);
  return bytes;
}

// A binary property list {"AudioComponents": {<key>: "x"}}; `key` is the key's whole object,
// marker included: 0x5n for n ASCII bytes, 0x6n for n UTF-16 units.
std::string binaryDictionaryWithKey(const std::string& key) {
  std::string bytes = "bplist00";
  std::vector<std::uint64_t> offsets;
  // Records where each object starts before adding it, so the order of calls gives the object
  // numbers. Objects 0 and 2 are one-pair dictionaries that refer to 1 and 2, and to 3 and 4.
  auto object = [&](const std::string& encoded) {
    offsets.push_back(bytes.size());
    bytes += encoded;
  };
  object("\xD1\x01\x02");
  // The literal is split because the A would otherwise be read as another digit of the hex escape.
  // The bytes 10 0F give the length 15, too long for the marker itself.
  object("\x5F\x10\x0F" "AudioComponents");
  object("\xD1\x03\x04");
  object(key);
  object("\x51x");
  const std::uint64_t table = bytes.size();
  // One byte for each offset is enough only for short keys. With a 5-byte key object the last
  // offset is 37.
  for (std::uint64_t offset : offsets) appendBigEndian(bytes, offset, 1);
  bytes += std::string(6, '\0');
  bytes.push_back(1);
  bytes.push_back(1);
  appendBigEndian(bytes, offsets.size(), 8);
  appendBigEndian(bytes, 0, 8);
  appendBigEndian(bytes, table, 8);
  return bytes;
}

TEST(PropertyList, BinaryAsciiAndUtf16KeysParse) {
  // The UTF-16 key needs an explicit length of 5, because its big-endian units contain zero bytes
  // that would end a plain literal early.
  for (const std::string& key : {std::string("\x52" "ab"), std::string("\x62\0a\0b", 5)}) {
    const std::optional<PlistDictionary> parsed = PropertyList::parseDictionary(bytesOf(binaryDictionaryWithKey(key)));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->find("AudioComponents")->asDictionary()->string("ab"), "x");
  }
}

// These use parse(), which accepts an array at the root, unlike parseDictionary(). With two
// references each, ten objects unfold to 512 leaves, which must still be allowed.
TEST(PropertyList, ShallowBinaryArraysParse) {
  EXPECT_TRUE(PropertyList::parse(bytesOf(binaryArrays(10, 1))));
  EXPECT_TRUE(PropertyList::parse(bytesOf(binaryArrays(10, 2))));
}

INSTANTIATE_TEST_SUITE_P(
    PropertyList, PropertyListRejects,
    ::testing::Values(RejectCase{"empty", ""}, RejectCase{"text", "just some words"},
                      RejectCase{"topLevelArray", R"(<plist version="1.0"><array><string>a</string></array></plist>)"},
                      RejectCase{"truncatedXml", R"(<plist version="1.0"><dict><key>a</key><string>)"},
                      RejectCase{"truncatedBinary", std::string("bplist00\xD1\x01\x02", 11)},
                      RejectCase{"absurdNesting", nested(200000)},
                      RejectCase{"absurdBinaryNesting", binaryArrays(200000, 1)},
                      RejectCase{"binaryExpansionBomb", binaryArrays(64, 2)},
                      // libplist aborted on this key.
                      RejectCase{"binaryUtf16KeyWithNul", binaryDictionaryWithKey(std::string("\x62\0a\0\0", 5))}),
    [](const auto& row) { return std::string(row.param.label); });

} // namespace
} // namespace orvane
