#include "SidebarRules.h"

#include "Records/Verdict.h"

namespace orvane {

namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

QString SidebarRules::scanButtonTitle(bool isScanning, bool hasOutcome) {
  if (isScanning) return QStringLiteral("Stop scan");
  return hasOutcome ? QStringLiteral("Rescan") : QStringLiteral("Start scan");
}

bool SidebarRules::isScanButtonDanger(bool isScanning) { return isScanning; }

bool SidebarRules::isScanButtonEnabled(bool isScanning, int enabledRootCount) {
  return isScanning || enabledRootCount > 0;
}

QVariantMap SidebarRules::rowLook(const QVariantMap& root) {
  const bool isEnabled = root.value(QStringLiteral("isEnabled")).toBool();
  const bool exists = root.value(QStringLiteral("exists")).toBool();
  // A missing folder cannot be read by any permission, so it never asks for one.
  const bool isBlocked = exists && root.value(QStringLiteral("needsAccess")).toBool();
  const QString shown = root.value(QStringLiteral("displayPath")).toString();

  QString status;
  if (!exists)
    status = QStringLiteral("Not on this Mac");
  else if (isBlocked)
    status = QStringLiteral("Needs your permission");

  return {
      {QStringLiteral("isSwitchOn"), isEnabled && exists},
      {QStringLiteral("isLocked"), !exists},
      {QStringLiteral("canToggle"), exists},
      {QStringLiteral("isPathDimmed"), !exists || !isEnabled},
      {QStringLiteral("isPathStruck"), exists && !isEnabled},
      {QStringLiteral("statusText"), status},
      {QStringLiteral("isStatusAlert"), isBlocked},
      {QStringLiteral("showsGrant"), isBlocked},
      {QStringLiteral("switchAccessibleName"),
       shown + (isEnabled ? QStringLiteral(" is scanned. Switch off to skip it.")
                          : QStringLiteral(" is skipped. Switch on to scan it."))},
      {QStringLiteral("removeAccessibleName"), QStringLiteral("Remove ") + shown + QStringLiteral(" from the list")},
  };
}

QVariantList SidebarRules::verdicts() {
  QVariantList list;
  for (const Verdict verdict : allVerdicts)
    list.append(QVariantMap{{QStringLiteral("rawValue"), fromView(rawValue(verdict))},
                            {QStringLiteral("label"), fromView(label(verdict))},
                            {QStringLiteral("explanation"), fromView(explanation(verdict))}});
  return list;
}

} // namespace orvane
