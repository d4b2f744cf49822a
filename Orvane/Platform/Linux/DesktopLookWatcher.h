#pragma once

#include "Platform/Linux/DesktopLookSettings.h"

#include <QDBusVariant>
#include <QObject>
#include <QString>

namespace orvane {

/// The desktop look as the thread it lives on knows it: read once by begin(), then kept up to
/// date from the portal's SettingChanged signal. Lives on DesktopLookReader's thread.
class DesktopLookWatcher : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  /// Reads the four keys (blocking), emits `looked`, and follows the portal from then on.
  void begin();

signals:
  /// The look now; after begin(), only when it changed.
  void looked(const orvane::DesktopLook& look);

private slots:
  void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
  DesktopLookSources sources_;
};

} // namespace orvane
