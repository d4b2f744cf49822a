/*
 * Keeps dictionary entries in a plain vector in the order they are added, and looks keys up by
 * scanning it.
 */
#include "PropertyList/PlistValue.h"

namespace orvane {

PlistDictionary::PlistDictionary() = default;
PlistDictionary::PlistDictionary(const PlistDictionary&) = default;
PlistDictionary::PlistDictionary(PlistDictionary&&) noexcept = default;
PlistDictionary& PlistDictionary::operator=(const PlistDictionary&) = default;
PlistDictionary& PlistDictionary::operator=(PlistDictionary&&) noexcept = default;
PlistDictionary::~PlistDictionary() = default;

// The scan stops at the first match, so of two entries with one key the earlier is found. Changing
// the vector can invalidate the pointer.
const PlistValue* PlistDictionary::find(std::string_view key) const {
  for (const auto& [name, value] : entries_) {
    if (name == key) return &value;
  }
  return nullptr;
}

std::optional<std::string_view> PlistDictionary::string(std::string_view key) const {
  const PlistValue* value = find(key);
  if (value == nullptr) return std::nullopt;
  const std::string* text = value->asString();
  if (text == nullptr) return std::nullopt;
  // The view points into the entry's own string; it is not a copy.
  return std::string_view(*text);
}

void PlistDictionary::add(std::string key, PlistValue value) { entries_.emplace_back(std::move(key), std::move(value)); }

void PlistDictionary::reserve(std::size_t count) { entries_.reserve(count); }

} // namespace orvane
