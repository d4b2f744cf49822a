// The JSON forms of plugins and scan roots, read from arbitrary text. Whatever reads back must
// survive a dump and a second read unchanged.
#include "Records/RecordsJson.h"

#include <cstdlib>

namespace {

using namespace orvane;
using nlohmann::json;

json reparsed(const json& value) {
  const std::optional<std::string> text = dumpJson(value, -1);
  if (!text) std::abort();
  json again = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (again.is_discarded()) std::abort();
  return again;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const json value = json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return 0;

  if (const std::optional<Plugin> plugin = pluginFromJson(value)) {
    if (pluginFromJson(reparsed(toJson(*plugin))) != plugin) std::abort();
  }
  if (const std::optional<ScanRoot> root = scanRootFromJson(value)) {
    if (scanRootFromJson(reparsed(toJson(*root))) != root) std::abort();
  }
  if (const std::optional<std::vector<ScanRoot>> roots = scanRootsFromJson(value)) {
    if (scanRootsFromJson(reparsed(toJson(*roots))) != roots) std::abort();
  }
  if (value.is_array()) {
    for (const json& each : value) (void)pluginFromJson(each);
  }
  (void)siblingFromJson(value);
  return 0;
}
