#pragma once

#include "FakeDesktopServices.h"
#include "Model/Banner/CurrentBanner.h"
#include "Model/Folders/FolderAccess.h"
#include "Model/Folders/FolderList.h"
#include "Model/Results/Results.h"
#include "Model/ScanModel.h"
#include "Model/Scanning/ScanCycle.h"
#include "Records/Plugin.h"
#include "Records/ScanOutcome.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

/// A model on fake desktop services, as a test needs it.
struct ModelHarness {
  FakeDesktopServices services;
  FolderAccess folderAccess{services.all()};
  ScanModel model{services.all(), folderAccess};
};

/// A plugin record as a scan would give it, before siblings are attached: the path is
/// "/Plugins/<name>.<extension>" unless `bundleName` says otherwise; the architectures follow
/// the verdict (none for unreadable).
Plugin makePlugin(const std::string& name, PluginFormat format, Verdict verdict,
                  std::optional<std::string> vendor = std::nullopt,
                  std::optional<std::string> bundleName = std::nullopt);

/// An outcome of `plugins` with siblings attached and in the given order.
ScanOutcome makeOutcome(std::vector<Plugin> plugins, std::vector<std::string> unreadableRoots = {},
                        std::vector<ScanRoot> roots = {});

/// "Name:FORMAT:verdict" or "Name:FORMAT:verdict:Vendor", FORMAT a raw value ("VST2", "AU", …).
Plugin pluginFromShorthand(const QString& shorthand);
std::vector<Plugin> pluginsFromShorthands(const QStringList& shorthands);

/// The names of the plugins, in order.
QStringList names(const std::vector<Plugin>& plugins);

/// The folder list the model stored under "scanRoots"; no value when none or undecodable.
std::optional<std::vector<ScanRoot>> storedRoots(FakeDesktopServices& services);
/// Stores `roots` under "scanRoots" as the model would.
void storeRoots(FakeDesktopServices& services, const std::vector<ScanRoot>& roots);

/// The folder list's rows as QML sees them: each row's roles by name.
QList<QVariantMap> folderRows(const FolderList& folders);

} // namespace orvane::testing
