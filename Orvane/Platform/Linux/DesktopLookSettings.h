#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QThread>

#include <memory>
#include <optional>

namespace orvane {

/// What the desktop says of the two look settings the kit honours; no value where it says
/// nothing.
struct DesktopLook {
  std::optional<bool> reducesMotion;
  std::optional<bool> reducesTransparency;
};

// GNOME's settings, asked the way a sandboxed or a plain desktop program can: the desktop
// portal's Settings interface on the session bus where it answers, `gsettings get` where it
// does not. Every read blocks, for up to a second per way; call them off the GUI thread.
namespace DesktopLookSettings {

/// A Boolean as `gsettings get` prints it ("true" or "false" and a line feed); anything else
/// says nothing.
std::optional<bool> fromGsettings(QByteArrayView printed);

/// The Boolean the portal (org.freedesktop.portal.Settings) holds under `group` and `key`.
/// Absent when no portal answers in time, it does not know the key, or the value is no Boolean.
std::optional<bool> readFromPortal(const QString& group, const QString& key);

/// `gsettings get <schema> <key>` as a Boolean. Absent when gsettings is not installed, the
/// schema or key does not exist, or it takes longer than a second.
std::optional<bool> readFromGsettings(const QString& schema, const QString& key);

/// The portal's answer where there is one, else gsettings'.
std::optional<bool> read(const QString& schema, const QString& key);

/// Reduce Motion is GNOME's enable-animations switched off; Reduce Transparency, which GNOME
/// lacks, is its high-contrast mode, the nearest ask.
DesktopLook readDesktopLook();

} // namespace DesktopLookSettings

/// Reads the desktop look once, on a thread of its own, so that a slow portal or gsettings
/// never holds the window up.
class DesktopLookReader : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;
  /// Waits for a read under way; its answer is then dropped.
  ~DesktopLookReader() override;

  /// Starts the read; `answered` follows on this object's thread. A second call does nothing.
  void start();

signals:
  void answered(const orvane::DesktopLook& look);

private:
  std::unique_ptr<QThread> thread_;
};

} // namespace orvane
