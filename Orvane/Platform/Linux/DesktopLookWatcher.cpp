#include "Platform/Linux/DesktopLookWatcher.h"

#include <QDBusConnection>

namespace orvane {

void DesktopLookWatcher::begin() {
  // Subscribed before the read, so that no change is missed; changes that come during the read
  // are taken in after it, on this thread. A portal that starts later is followed too: the match
  // is on the name, not on its owner.
  QDBusConnection::sessionBus().connect(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"), this,
      SLOT(settingChanged(QString, QString, QDBusVariant)));
  sources_ = DesktopLookSettings::readDesktopLookSources();
  emit looked(sources_.look());
}

void DesktopLookWatcher::settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
  const DesktopLook before = sources_.look();
  if (!DesktopLookSettings::takeSettingChange(sources_, group, key, value.variant())) return;
  if (sources_.look() != before) emit looked(sources_.look());
}

} // namespace orvane
