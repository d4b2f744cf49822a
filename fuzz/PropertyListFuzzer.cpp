// Property list parsing, XML and binary, on arbitrary bytes.
#include "PropertyList/PropertyListReader.h"

#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::optional<PlistValue> value = PropertyList::parse(bytes);
  const std::optional<PlistDictionary> dictionary = PropertyList::parseDictionary(bytes);
  // The whole dictionary is there exactly when the value parses to a dictionary.
  if (dictionary.has_value() != (value && value->asDictionary() != nullptr)) std::abort();

  static constexpr std::array<std::string_view, 4> keys = {"CFBundleExecutable", "AudioComponents",
                                                           "NSHumanReadableCopyright", "CFBundleIdentifier"};
  const std::optional<PlistDictionary> picked = PropertyList::parseDictionary(bytes, keys);
  if (dictionary && (!picked || picked->size() > dictionary->size())) std::abort();
  return 0;
}
