#include "PropertyList/PropertyListReader.h"

#include "BundleKit/BundleWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace orvane {
namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A property list with `count` string values, each naming its own index.
std::string manyStrings(int count, const std::string& tag) {
  BundleKit::InfoPlist info;
  for (int i = 0; i < count; ++i) info.set("Key" + std::to_string(i), tag + std::to_string(i));
  return info.xml();
}

// The keys and string values of a parsed dictionary, in order.
std::vector<std::pair<std::string, std::string>> stringsOf(const std::optional<PlistValue>& value) {
  std::vector<std::pair<std::string, std::string>> strings;
  if (!value || value->asDictionary() == nullptr) return strings;
  for (const auto& [key, entry] : value->asDictionary()->entries()) {
    strings.emplace_back(key, entry.asString() != nullptr ? *entry.asString() : "(not a string)");
  }
  return strings;
}

// The parser's blocks are kept from document to document on each thread: files of every size,
// one after another and on several threads at once, still read as they would alone.
TEST(XmlParserMemory, DocumentsOfEverySizeReadAsAlone) {
  std::vector<std::string> files;
  for (const int count : {1, 2000, 3, 40000, 0, 300, 5}) files.push_back(manyStrings(count, "v" + std::to_string(count) + "-"));
  std::vector<std::vector<std::pair<std::string, std::string>>> alone;
  for (const std::string& file : files) alone.push_back(stringsOf(PropertyList::parse(bytesOf(file))));

  std::vector<std::jthread> threads;
  std::vector<int> mismatches(4, 0);
  for (std::size_t t = 0; t < mismatches.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < files.size(); ++i) {
          const std::size_t at = (i + t) % files.size();
          if (stringsOf(PropertyList::parse(bytesOf(files[at]))) != alone[at]) ++mismatches[t];
        }
      }
    });
  }
  threads.clear();
  for (std::size_t t = 0; t < mismatches.size(); ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
  ASSERT_EQ(alone[3].size(), 40000U);
  EXPECT_EQ(alone[3].back().first, "Key39999");
  EXPECT_EQ(alone[3].back().second, "v40000-39999");
}

} // namespace
} // namespace orvane
