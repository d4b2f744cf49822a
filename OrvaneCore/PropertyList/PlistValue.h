#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orvane {

struct PlistValue;

/// A property-list dictionary, keys in the order the file gives them.
class PlistDictionary {
public:
  // Defined where PlistValue is complete: clang instantiates these inside PlistValue's variant.
  PlistDictionary();
  PlistDictionary(const PlistDictionary&);
  PlistDictionary(PlistDictionary&&) noexcept;
  PlistDictionary& operator=(const PlistDictionary&);
  PlistDictionary& operator=(PlistDictionary&&) noexcept;
  ~PlistDictionary();

  /// The value for `key`, or null when the key is missing.
  const PlistValue* find(std::string_view key) const;

  /// The string value for `key`; no value when the key is missing or holds another type.
  std::optional<std::string_view> string(std::string_view key) const;

  void add(std::string key, PlistValue value);
  /// Room for `count` entries in all, for a caller that knows how many it adds.
  void reserve(std::size_t count);
  std::size_t size() const;
  const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }

private:
  std::vector<std::pair<std::string, PlistValue>> entries_;
};

using PlistArray = std::vector<PlistValue>;

/// Seconds since 2001-01-01 UTC, as property lists store dates.
struct PlistDate {
  double secondsSinceReferenceDate = 0;
};

using PlistData = std::vector<std::uint8_t>;

/// One value of a property list tree.
struct PlistValue {
  using Storage = std::variant<std::string, std::int64_t, std::uint64_t, double, bool, PlistDate, PlistData,
                               PlistArray, PlistDictionary>;
  Storage storage;

  const std::string* asString() const { return std::get_if<std::string>(&storage); }
  const PlistArray* asArray() const { return std::get_if<PlistArray>(&storage); }
  const PlistDictionary* asDictionary() const { return std::get_if<PlistDictionary>(&storage); }
};

inline std::size_t PlistDictionary::size() const { return entries_.size(); }

} // namespace orvane
