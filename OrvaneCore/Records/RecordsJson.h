#pragma once

#include "Records/Plugin.h"
#include "Records/ScanRoot.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace orvane {

/// JSON objects whose keys are the field names; absent optional fields have no key.
/// Strings are stored as the records hold them: a writer must dump with invalid UTF-8 replaced.
nlohmann::json toJson(const Sibling& sibling);
nlohmann::json toJson(const Plugin& plugin);
nlohmann::json toJson(const ScanRoot& root);
nlohmann::json toJson(const std::vector<ScanRoot>& roots);

/// Strict reads: a missing required key, a value of the wrong type or an unknown enumeration
/// string gives no value. Optional keys may be missing or null; unknown keys are ignored.
std::optional<Sibling> siblingFromJson(const nlohmann::json& json);
std::optional<Plugin> pluginFromJson(const nlohmann::json& json);
std::optional<ScanRoot> scanRootFromJson(const nlohmann::json& json);
std::optional<std::vector<ScanRoot>> scanRootsFromJson(const nlohmann::json& json);

/// Serialises `json` as UTF-8 text; bytes that are not valid UTF-8 become U+FFFD.
/// `indent` < 0 gives the compact form. No value only if the encoder still fails. Never throws.
std::optional<std::string> dumpJson(const nlohmann::json& json, int indent);

} // namespace orvane
