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

// Two arrays of 64,000 items, near the node cap: walked by index, they took libplist 8 s.
TEST(PropertyListCost, LargeBinaryArraysUnderReadKeys) {
  const std::vector<std::uint8_t> bytes = BundleKit::binaryWithLargeArrays(64000);
  const std::optional<PlistDictionary> picked = PropertyList::parseDictionary(bytes, keysRead);
  ASSERT_TRUE(picked);
  ASSERT_NE(picked->find("AudioComponents"), nullptr);
  EXPECT_EQ(picked->find("AudioComponents")->asArray()->size(), 64000u);
  EXPECT_EQ(picked->find("CFBundleName")->asArray()->back().asString()->substr(0, 4), "item");
}

// Past the node cap, either form is refused before any tree is built; libplist took 23 s over
// the 700,000 keys.
TEST(PropertyListCost, TreesPastTheNodeCapAreRefused) {
  EXPECT_FALSE(PropertyList::parseDictionary(BundleKit::binaryWithLargeArrays(100000), keysRead));
  const std::string text = BundleKit::xmlWithManyKeys(700000);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  EXPECT_FALSE(PropertyList::parseDictionary(bytes, keysRead));
  EXPECT_FALSE(PropertyList::parse(bytes));
}

// 65,000 keys and their values, within the node cap; libplist 2.2 searched the dictionary
// before every insert.
TEST(PropertyListCost, LargeXmlDictionary) {
  const std::string text = BundleKit::xmlWithManyKeys(65000);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::optional<PlistDictionary> picked = PropertyList::parseDictionary(bytes, keysRead);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->string("CFBundleName"), "Demo Synth");
  const std::optional<PlistDictionary> whole = PropertyList::parseDictionary(bytes);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->size(), 65002u);
}

TEST(PropertyListCost, LargeXmlArray) {
  const std::string text = BundleKit::xmlWithLargeArray(25000);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::optional<PlistDictionary> picked = PropertyList::parseDictionary(bytes, keysRead);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->find("AudioComponents")->asArray()->size(), 25000u);
}

} // namespace
} // namespace orvane
