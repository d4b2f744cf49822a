#pragma once

#include "PropertyList/PlistValue.h"
#include "Records/Plugin.h"
#include "Records/ScanOutcome.h"
#include "Records/ScanRoot.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

/// A plugin bundle found by the walk.
struct FoundBundle {
  std::string url; ///< the bundle's path
  PluginFormat format;

  bool operator==(const FoundBundle&) const = default;
};

/// Runs one scan: walks the enabled, existing roots, inspects each bundle, links siblings and
/// sorts. One object per scan; `cancel()` may be called from any thread.
class PluginScanner {
public:
  using ProgressCallback = std::function<void(const ScanProgress&)>;

  PluginScanner() = default;
  PluginScanner(const PluginScanner&) = delete;
  PluginScanner& operator=(const PluginScanner&) = delete;

  /// Stops the scan before its next inspection. Never cleared: a cancelled scanner inspects
  /// nothing in later scans.
  void cancel();

  /// Scans `roots` in order on the calling thread and returns the outcome. Calls `onProgress`
  /// after each inspected bundle. Never fails: unreadable roots and bundle problems are data.
  ScanOutcome scan(const std::vector<ScanRoot>& roots, const ProgressCallback& onProgress = {});

  /// True when the names of the folder's entries can be listed.
  static bool isReadable(const std::string& path);

  /// The plugin bundles below `under`, in walk order. Never enters a bundle or follows a link.
  /// A folder that is itself a plugin bundle gives just that bundle.
  static std::vector<FoundBundle> bundles(const std::string& under);

  /// The complete record of one bundle. Never fails: problems go into `problem`.
  static Plugin inspect(const std::string& bundle, PluginFormat format);

  /// Sets each plugin's siblings: the members of its family with another format, in array order.
  /// Leaves everything else, the order included, unchanged.
  static void attachSiblings(std::vector<Plugin>& plugins);

  /// Strict display order: tier, then vendor and name (locale-aware, case-insensitive; no vendor
  /// last), then format.
  static bool displayOrder(const Plugin& a, const Plugin& b);

  /// 0 for lost, 1 for covered, else the verdict's rank + 2 (4 unreadable, 5 universal, 6 native).
  static int tier(const Plugin& plugin);

  /// Sorts the plugins into display order, stably. The same order as sorting with
  /// `displayOrder`, with the comparison keys computed once per plugin.
  static void sortIntoDisplayOrder(std::vector<Plugin>& plugins);

private:
  static std::optional<std::string> pickExecutable(const std::vector<std::string>& available,
                                                   const std::optional<std::string>& declared,
                                                   const std::string& stem);
  static std::optional<std::string> version(const PlistDictionary* info);

  bool isCancelled() const;

  mutable std::mutex lock_;
  bool cancelled_ = false;
};

} // namespace orvane
