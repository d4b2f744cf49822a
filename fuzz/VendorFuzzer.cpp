// The vendor rules on fuzzed dictionaries and copyright strings. An input starting with 0 is
// one copyright string (the rest of the bytes); any other builds an Info.plist dictionary.
#include "VendorName/Vendor.h"
#include "VendorName/VendorPatterns.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>

namespace {

using namespace orvane;

constexpr std::array<std::string_view, 6> componentKeys = {"name", "type", "subtype", "manufacturer", "version", ""};

// Declared ahead because dictionary() and value() call each other.
PlistValue value(FuzzedDataProvider& data, int depth);

// Entries are made one level below `depth`. The recursion ends because value() picks containers
// only above depth 4: a dictionary at depth 3 holds strings and integers alone.
PlistDictionary dictionary(FuzzedDataProvider& data, int depth, bool componentLike) {
  PlistDictionary made;
  const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, 6);
  // A spent provider goes on returning minimum values and empty strings, so without the byte check
  // the rest of `count` would be filled with empty entries.
  for (std::size_t i = 0; i < count && data.remaining_bytes() > 0; ++i) {
    std::string key = componentLike && data.ConsumeBool()
                          ? std::string(data.PickValueInArray(componentKeys))
                          : data.ConsumeRandomLengthString(32);
    made.add(std::move(key), value(data, depth + 1));
  }
  return made;
}

PlistValue value(FuzzedDataProvider& data, int depth) {
  // Strings mostly, as the rules read strings; containers only a few levels down.
  const int kind = data.ConsumeIntegralInRange(0, depth < 4 ? 5 : 2);
  switch (kind) {
  case 0:
  case 1: return PlistValue{data.ConsumeRandomLengthString(256)};
  case 2: return PlistValue{data.ConsumeIntegral<std::int64_t>()};
  case 3: {
    PlistArray array;
    const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, 4);
    for (std::size_t i = 0; i < count && data.remaining_bytes() > 0; ++i) array.push_back(value(data, depth + 1));
    return PlistValue{std::move(array)};
  }
  // Passes `depth` unchanged, since dictionary() adds the level itself; the array case above adds
  // it here.
  case 4: return PlistValue{dictionary(data, depth, true)};
  default: return PlistValue{data.ConsumeBool()};
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The size is tested first, so an empty input never reads data[0]. It goes on to the dictionary
  // part, where the loop does not run and Vendor::from gets an empty dictionary.
  if (size > 0 && data[0] == 0) {
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<std::string> holder = Vendor::copyrightHolder(text);
    if (holder && holder->empty()) std::abort();
    // ASCII matched by hand must give what the regular expressions give.
    using Vendor::Patterns::Matching;
    // Both results of a comparison are alive at once, so each way of matching gets a buffer of its
    // own.
    std::string storage;
    std::string regexStorage;
    if (Vendor::Patterns::findMark(text) != Vendor::Patterns::findMark(text, Matching::regexOnly)) std::abort();
    if (Vendor::Patterns::secondMarkLength(text) != Vendor::Patterns::secondMarkLength(text, Matching::regexOnly) ||
        Vendor::Patterns::yearsLength(text) != Vendor::Patterns::yearsLength(text, Matching::regexOnly) ||
        Vendor::Patterns::byLength(text) != Vendor::Patterns::byLength(text, Matching::regexOnly) ||
        Vendor::Patterns::removingReservation(text, storage) !=
            Vendor::Patterns::removingReservation(text, regexStorage, Matching::regexOnly) ||
        Vendor::Patterns::removingCompanyForm(text, storage) !=
            Vendor::Patterns::removingCompanyForm(text, regexStorage, Matching::regexOnly)) {
      std::abort();
    }
    return 0;
  }
  // The provider takes integers, booleans and array picks from the end of the input and
  // random-length strings from its front, which matters when writing a seed by hand.
  FuzzedDataProvider provider(data, size);
  PlistDictionary info;
  // Each pass uses up at least one byte, be it for the key, the boolean or the kind of value, so
  // the loop ends.
  while (provider.remaining_bytes() > 0) {
    const std::string_view key = provider.PickValueInArray(Vendor::infoKeys);
    // The boolean is read for this key alone. When it is false, the key gets a value of whatever
    // kind value() draws, so AudioComponents need not be an array.
    if (key == "AudioComponents" && provider.ConsumeBool()) {
      PlistArray components;
      const std::size_t count = provider.ConsumeIntegralInRange<std::size_t>(0, 4);
      for (std::size_t i = 0; i < count && provider.remaining_bytes() > 0; ++i) {
        // The array itself stands at depth 0, so its elements start at 1, as they would inside
        // value().
        components.push_back(provider.ConsumeBool() ? PlistValue{dictionary(provider, 1, true)} : value(provider, 1));
      }
      info.add(std::string(key), PlistValue{std::move(components)});
    } else {
      info.add(std::string(key), value(provider, 0));
    }
  }
  const std::optional<std::string> vendor = Vendor::from(&info);
  if (vendor && vendor->empty()) std::abort();
  return 0;
}
