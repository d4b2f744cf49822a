#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvane {

/// What the sidebar's scan button shows for a model state (`SidebarRules` in QML). Pure functions
/// of their arguments; the sidebar passes the model's values in. The folder rows take their look
/// from the folder list's roles, the legend from VerdictLegend.
class SidebarRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  using QObject::QObject;

  /// "Stop scan" while scanning, else "Rescan" with an outcome and "Start scan" without.
  Q_INVOKABLE static QString scanButtonTitle(bool isScanning, bool hasOutcome);
  /// True when the button is the danger kind (while scanning); it is the fill kind otherwise.
  Q_INVOKABLE static bool isScanButtonDanger(bool isScanning);
  /// Always while scanning; otherwise only with an enabled, existing folder.
  Q_INVOKABLE static bool isScanButtonEnabled(bool isScanning, int enabledRootCount);
};

} // namespace orvane
