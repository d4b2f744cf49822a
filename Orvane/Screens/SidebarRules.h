#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orvane {

/// What the sidebar shows for a model state (`SidebarRules` in QML): the scan button's title,
/// kind and enabled state, each folder row's look and texts, and the verdict legend. Pure
/// functions of their arguments; the sidebar passes the model's values in.
class SidebarRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  /// One map per verdict in verdict order: {"rawValue", "label", "explanation"}.
  Q_PROPERTY(QVariantList verdicts READ verdicts CONSTANT)

public:
  using QObject::QObject;

  /// "Stop scan" while scanning, else "Rescan" with an outcome and "Start scan" without.
  Q_INVOKABLE static QString scanButtonTitle(bool isScanning, bool hasOutcome);
  /// True when the button is the danger kind (while scanning); it is the fill kind otherwise.
  Q_INVOKABLE static bool isScanButtonDanger(bool isScanning);
  /// Always while scanning; otherwise only with an enabled, existing folder.
  Q_INVOKABLE static bool isScanButtonEnabled(bool isScanning, int enabledRootCount);

  /// The look of one row for an entry of ScanModel's `roots` ({path, displayPath, isEnabled,
  /// exists, needsAccess}). Keys: "isSwitchOn", "isLocked", "canToggle", "isPathDimmed",
  /// "isPathStruck", "statusText" ("" for none), "isStatusAlert", "showsGrant",
  /// "switchAccessibleName", "removeAccessibleName". A missing key counts as false or "".
  Q_INVOKABLE static QVariantMap rowLook(const QVariantMap& root);

  static QVariantList verdicts();
};

} // namespace orvane
