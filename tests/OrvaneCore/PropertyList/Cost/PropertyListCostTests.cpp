// Inputs that once took libplist quadratic time. Their ctest TIMEOUT is the guard: each must
// finish in a small part of it.
#include "PropertyList/PropertyListReader.h"

#include "BundleKit/PlistShapes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace orvane {
namespace {

constexpr std::array<std::string_view, 3> keysRead = {"CFBundleName", "AudioComponents", "CFBundleExecutable"};

TEST(PropertyListCost, LargeBinaryArraysUnderReadKeys) {
  const std::vector<std::uint8_t> bytes = BundleKit::binaryWithLargeArrays(160000);
  const std::optional<PlistDictionary> picked = PropertyList::parseDictionary(bytes, keysRead);
  ASSERT_TRUE(picked);
  ASSERT_NE(picked->find("AudioComponents"), nullptr);
  EXPECT_EQ(picked->find("AudioComponents")->asArray()->size(), 160000u);
  EXPECT_EQ(picked->find("CFBundleName")->asArray()->back().asString()->substr(0, 4), "item");
}

TEST(PropertyListCost, LargeXmlDictionary) {
  const std::string text = BundleKit::xmlWithManyKeys(700000);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::optional<PlistDictionary> picked = PropertyList::parseDictionary(bytes, keysRead);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->string("CFBundleName"), "Demo Synth");
  const std::optional<PlistDictionary> whole = PropertyList::parseDictionary(bytes);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->size(), 700002u);
}

TEST(PropertyListCost, LargeXmlArray) {
  const std::string text = BundleKit::xmlWithLargeArray(200000);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::optional<PlistDictionary> picked = PropertyList::parseDictionary(bytes, keysRead);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->find("AudioComponents")->asArray()->size(), 200000u);
}

} // namespace
} // namespace orvane
