/*
 * Derives the scan button's title, look and enabled state from the arguments alone; scanning comes
 * first, so a running scan can be stopped with no folder enabled.
 */
#include "Screens/SidebarRules.h"

namespace orvane {

QString SidebarRules::scanButtonTitle(bool isScanning, bool hasOutcome) {
  if (isScanning) return QStringLiteral("Stop scan");
  return hasOutcome ? QStringLiteral("Rescan") : QStringLiteral("Start scan");
}

bool SidebarRules::isScanButtonDanger(bool isScanning) { return isScanning; }

bool SidebarRules::isScanButtonEnabled(bool isScanning, int enabledRootCount) {
  return isScanning || enabledRootCount > 0;
}

} // namespace orvane
