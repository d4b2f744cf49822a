#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Property lists of hostile or odd shapes, for the reader's tests, benchmarks and fuzz seeds.
namespace orvane::BundleKit {

/// A binary Info.plist whose "CFBundleName" and "AudioComponents" each hold an array of
/// `count` short strings.
std::vector<std::uint8_t> binaryWithLargeArrays(std::size_t count);

/// An XML Info.plist with `count` short keys holding true, the keys an inspection reads
/// among them.
std::string xmlWithManyKeys(std::size_t count);

/// An XML Info.plist whose "AudioComponents" holds `count` component dictionaries.
std::string xmlWithLargeArray(std::size_t count);

/// A random XML property list from `seed`: every element type, nesting up to `maxDepth`,
/// repeated keys, empty elements, entities, CDATA, comments, whitespace and odd numbers.
std::string randomXmlPlist(std::uint32_t seed, int maxDepth = 6);

} // namespace orvane::BundleKit
