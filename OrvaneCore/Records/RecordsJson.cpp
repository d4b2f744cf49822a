/*
 * Turns scan records into JSON values and back, and JSON values into text. Writers store
 * enumerations by raw value, and readers map them back through the matching lookup. Reading goes
 * through small typed helpers that report a missing or mistyped key as no value instead of letting
 * the library throw, and one bad nested element fails the whole record. Strings go into the JSON
 * unchecked, and invalid UTF-8 is dealt with only in dumpJson.
 */
#include "Records/RecordsJson.h"

namespace orvane {

using nlohmann::json;

namespace {

// Leaves the key out rather than writing null. An empty string is still written, so "" and no
// value remain different after a round trip.
void putOptional(json& object, const char* key, const std::optional<std::string>& value) {
  if (value) object[key] = *value;
}

// Reads a required string; no value when the key is missing or not a string.
std::optional<std::string> requiredString(const json& object, const char* key) {
  // Looks the key up with find because operator[] on a const json object must not be given a
  // missing key.
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Optional keys may be missing or null. A value of another type fails the read.
bool readOptionalString(const json& object, const char* key, std::optional<std::string>& into) {
  const auto found = object.find(key);
  // True means that nothing was wrong, not that a value was found. `into` keeps what the caller
  // put there, so it should start out empty.
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  into = found->get<std::string>();
  return true;
}

// A missing key, a value that is not a string and an unknown raw value all end as no value. The
// view given to `fromRaw` points into the local `raw`, so `fromRaw` must return the enumeration
// itself and keep no reference to the text.
template <typename Enum>
std::optional<Enum> requiredEnum(const json& object, const char* key,
                                 std::optional<Enum> (*fromRaw)(std::string_view)) {
  const std::optional<std::string> raw = requiredString(object, key);
  if (!raw) return std::nullopt;
  return fromRaw(*raw);
}

// Accepts JSON true and false only; 1 or "true" gives no value. The result has three states, so
// callers must test for presence before using the flag.
std::optional<bool> requiredBool(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_boolean()) return std::nullopt;
  return found->get<bool>();
}

} // namespace

json toJson(const Sibling& sibling) {
  // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
  // an array.
  return json{{"format", rawValue(sibling.format)}, {"verdict", rawValue(sibling.verdict)}};
}

json toJson(const Plugin& plugin) {
  json object = json::object();
  object["path"] = plugin.path;
  object["bundleName"] = plugin.bundleName;
  object["name"] = plugin.name;
  object["format"] = rawValue(plugin.format);
  putOptional(object, "vendor", plugin.vendor);
  putOptional(object, "version", plugin.version);
  putOptional(object, "identifier", plugin.identifier);
  putOptional(object, "executable", plugin.executable);
  // No architectures at all means no key, while an empty list is written as []. pluginFromJson
  // keeps the two apart in the same way.
  if (plugin.archs) {
    json archs = json::array();
    for (Arch arch : *plugin.archs) archs.push_back(rawValue(arch));
    object["archs"] = std::move(archs);
  }
  object["verdict"] = rawValue(plugin.verdict);
  // Written even when empty, because pluginFromJson requires the key and an array under it.
  json siblings = json::array();
  for (const Sibling& sibling : plugin.siblings) siblings.push_back(toJson(sibling));
  object["siblings"] = std::move(siblings);
  putOptional(object, "problem", plugin.problem);
  return object;
}

json toJson(const ScanRoot& root) {
  return json{{"path", root.path}, {"isEnabled", root.isEnabled}, {"exists", root.exists}};
}

json toJson(const std::vector<ScanRoot>& roots) {
  json array = json::array();
  for (const ScanRoot& root : roots) array.push_back(toJson(root));
  return array;
}

std::optional<Sibling> siblingFromJson(const json& object) {
  if (!object.is_object()) return std::nullopt;
  const auto format = requiredEnum<PluginFormat>(object, "format", formatFromRawValue);
  const auto verdict = requiredEnum<Verdict>(object, "verdict", verdictFromRawValue);
  if (!format || !verdict) return std::nullopt;
  return Sibling{.format = *format, .verdict = *verdict};
}

std::optional<Plugin> pluginFromJson(const json& object) {
  if (!object.is_object()) return std::nullopt;
  auto path = requiredString(object, "path");
  auto bundleName = requiredString(object, "bundleName");
  auto name = requiredString(object, "name");
  const auto format = requiredEnum<PluginFormat>(object, "format", formatFromRawValue);
  const auto verdict = requiredEnum<Verdict>(object, "verdict", verdictFromRawValue);
  const auto siblingsJson = object.find("siblings");
  // These checks must come before the initialiser below, which dereferences each optional and
  // moves the strings out of them.
  if (!path || !bundleName || !name || !format || !verdict) return std::nullopt;
  if (siblingsJson == object.end() || !siblingsJson->is_array()) return std::nullopt;

  Plugin plugin{.path = std::move(*path),
                .bundleName = std::move(*bundleName),
                .name = std::move(*name),
                .format = *format,
                .verdict = *verdict};
  for (const json& each : *siblingsJson) {
    const std::optional<Sibling> sibling = siblingFromJson(each);
    if (!sibling) return std::nullopt;
    plugin.siblings.push_back(*sibling);
  }
  // The chain stops at the first mistyped value. The partly filled plugin is then dropped, so a
  // caller never sees half a record.
  if (!readOptionalString(object, "vendor", plugin.vendor) || !readOptionalString(object, "version", plugin.version) ||
      !readOptionalString(object, "identifier", plugin.identifier) ||
      !readOptionalString(object, "executable", plugin.executable) ||
      !readOptionalString(object, "problem", plugin.problem)) {
    return std::nullopt;
  }
  const auto archsJson = object.find("archs");
  // Null counts as missing and leaves `archs` without a value; [] gives a present but empty list.
  if (archsJson != object.end() && !archsJson->is_null()) {
    if (!archsJson->is_array()) return std::nullopt;
    std::vector<Arch> archs;
    for (const json& each : *archsJson) {
      if (!each.is_string()) return std::nullopt;
      // get_ref borrows the string without copying it and throws on another type, so the is_string
      // test has to come first.
      const std::optional<Arch> arch = archFromRawValue(each.get_ref<const std::string&>());
      if (!arch) return std::nullopt;
      archs.push_back(*arch);
    }
    plugin.archs = std::move(archs);
  }
  return plugin;
}

std::optional<ScanRoot> scanRootFromJson(const json& object) {
  if (!object.is_object()) return std::nullopt;
  auto path = requiredString(object, "path");
  const auto isEnabled = requiredBool(object, "isEnabled");
  const auto exists = requiredBool(object, "exists");
  // `!isEnabled` asks whether the key could be read, not whether the root is disabled: a stored
  // false passes this test.
  if (!path || !isEnabled || !exists) return std::nullopt;
  return ScanRoot{std::move(*path), *isEnabled, *exists};
}

std::optional<std::vector<ScanRoot>> scanRootsFromJson(const json& array) {
  if (!array.is_array()) return std::nullopt;
  // An empty array gives an empty list, which differs from no value. One bad entry rejects the
  // whole list rather than being skipped.
  std::vector<ScanRoot> roots;
  for (const json& each : array) {
    std::optional<ScanRoot> root = scanRootFromJson(each);
    if (!root) return std::nullopt;
    roots.push_back(std::move(*root));
  }
  return roots;
}

std::optional<std::string> dumpJson(const json& value, int indent) {
  try {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
  } catch (...) {
    return std::nullopt;
  }
}

} // namespace orvane
