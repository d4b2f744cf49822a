/*
 * Builds plugin records, scan outcomes and stored folder lists for model tests, and turns plugins
 * and folder rows back into plain Qt values that compare easily. Plugins come from explicit
 * arguments or from a colon-separated shorthand, which ends in the same builder. The folder list
 * travels as JSON bytes in the fake settings.
 */
#include "ModelFixtures.h"

#include "Records/RecordsJson.h"
#include "Support/PluginRecords.h"
#include "Scanner/Siblings.h"

#include <stdexcept>

namespace orvane::testing {

Plugin makePlugin(const std::string& name, PluginFormat format, Verdict verdict, std::optional<std::string> vendor,
                  std::optional<std::string> bundleName) {
  // The designated initialisers cannot match this overload, so the call goes to the builder that
  // takes options and not back here. Only an unreadable verdict carries a problem text.
  return testing::makePlugin(name, format, verdict,
                             {.vendor = std::move(vendor),
                              .archs = typicalArchs(verdict),
                              .problem = verdict == Verdict::unreadable ? std::optional<std::string>("no Mach-O header")
                                                                        : std::nullopt,
                              .folder = "/Plugins",
                              .bundleName = std::move(bundleName)});
}

ScanOutcome makeOutcome(std::vector<Plugin> plugins, std::vector<std::string> unreadableRoots,
                        std::vector<ScanRoot> roots) {
  // Must come before the move below, which leaves `plugins` without its records.
  scanner::attachSiblings(plugins);
  ScanOutcome outcome;
  outcome.plugins = std::move(plugins);
  outcome.unreadableRoots = std::move(unreadableRoots);
  outcome.roots = std::move(roots);
  outcome.elapsed = 1.25;
  return outcome;
}

Plugin pluginFromShorthand(const QString& shorthand) {
  const QStringList parts = shorthand.split(u':');
  if (parts.size() < 3) throw std::invalid_argument("plugin shorthand needs name, format and verdict");
  const std::optional<PluginFormat> format = formatFromRawValue(parts[1].toStdString());
  const std::optional<Verdict> verdict = verdictFromRawValue(parts[2].toStdString());
  if (!format || !verdict) throw std::invalid_argument("unknown format or verdict in plugin shorthand");
  std::optional<std::string> vendor;
  // A fourth part counts even when it is empty: a trailing colon gives an empty vendor, not a
  // missing one. Parts after the fourth are ignored, so a vendor cannot contain a colon.
  if (parts.size() > 3) vendor = parts[3].toStdString();
  return makePlugin(parts[0].toStdString(), *format, *verdict, vendor);
}

std::vector<Plugin> pluginsFromShorthands(const QStringList& shorthands) {
  std::vector<Plugin> plugins;
  for (const QString& shorthand : shorthands) plugins.push_back(pluginFromShorthand(shorthand));
  return plugins;
}

QStringList names(const std::vector<Plugin>& plugins) {
  QStringList list;
  for (const Plugin& plugin : plugins) list << QString::fromStdString(plugin.name);
  return list;
}

std::optional<std::vector<ScanRoot>> storedRoots(FakeDesktopServices& services) {
  const std::optional<QByteArray> bytes = services.settings.data(QStringLiteral("scanRoots"));
  if (!bytes) return std::nullopt;
  // The last argument turns exceptions off: malformed bytes come back as a discarded value, which
  // the next line turns into no value.
  const nlohmann::json parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return scanRootsFromJson(parsed);
}

void storeRoots(FakeDesktopServices& services, const std::vector<ScanRoot>& roots) {
  // Goes straight into the map and not through setData(), so planting a list adds nothing to
  // writtenKeys.
  services.settings.defaults.insert(QStringLiteral("scanRoots"), QByteArray::fromStdString(*dumpJson(toJson(roots), -1)));
}

QList<QVariantMap> folderRows(const FolderList& folders) {
  QList<QVariantMap> rows;
  const QHash<int, QByteArray> roles = folders.roleNames();
  for (int row = 0; row < folders.rowCount(); ++row) {
    QVariantMap values;
    // Walks the model's own role table, so a role added to the list shows up here without a
    // change.
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
      values.insert(QString::fromUtf8(role.value()), folders.data(folders.index(row), role.key()));
    rows.append(values);
  }
  return rows;
}

} // namespace orvane::testing
