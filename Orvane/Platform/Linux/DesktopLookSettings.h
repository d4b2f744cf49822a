#pragma once

#include <QByteArrayView>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>

#include <memory>
#include <optional>

namespace orvane {

/// What the desktop says of the two look settings the kit honours; no value where it says
/// nothing.
struct DesktopLook {
  std::optional<bool> reducesMotion;
  std::optional<bool> reducesTransparency;

  bool operator==(const DesktopLook&) const = default;
};

/// What the desktop says, by where it says it: the freedesktop appearance keys that the portal
/// holds where the desktop provides them (org.freedesktop.appearance "reduced-motion" and
/// "contrast"), and GNOME's own keys (animations off, high contrast) otherwise.
struct DesktopLookSources {
  std::optional<bool> appearanceReducesMotion;
  std::optional<bool> gnomeReducesMotion;
  std::optional<bool> appearanceHasHighContrast;
  std::optional<bool> gnomeHasHighContrast;

  /// The freedesktop key where it says something, GNOME's otherwise. Reduce Transparency, which
  /// neither names, follows the request for higher contrast, the nearest ask.
  DesktopLook look() const;
};

// The desktop's settings, asked the way a sandboxed or a plain desktop program can: the desktop
// portal's Settings interface on the session bus where it answers, `gsettings get` where it
// does not. Every read blocks, for up to a second per way; call them off the GUI thread.
namespace DesktopLookSettings {

/// A Boolean as `gsettings get` prints it ("true" or "false" and a line feed); anything else
/// says nothing.
std::optional<bool> fromGsettings(QByteArrayView printed);

/// A freedesktop appearance value (an unsigned number): 1 asks for it (reduced motion, higher
/// contrast), 0 says there is no such wish; anything else says nothing.
std::optional<bool> fromAppearance(const QVariant& value);

/// The value the portal (org.freedesktop.portal.Settings) holds under `group` and `key`. Absent
/// when no portal answers in time or it does not know the key.
std::optional<QVariant> readValueFromPortal(const QString& group, const QString& key);

/// The Boolean the portal holds under `group` and `key`. Absent when there is none (as above)
/// or the value is no Boolean.
std::optional<bool> readFromPortal(const QString& group, const QString& key);

/// `gsettings get <schema> <key>` as a Boolean. Absent when gsettings is not installed, the
/// schema or key does not exist, or it takes longer than a second.
std::optional<bool> readFromGsettings(const QString& schema, const QString& key);

/// The portal's answer where there is one, else gsettings'.
std::optional<bool> read(const QString& schema, const QString& key);

/// The four keys: the appearance keys from the portal; GNOME's enable-animations and
/// high-contrast from the portal, else gsettings.
DesktopLookSources readDesktopLookSources();

/// readDesktopLookSources().look().
DesktopLook readDesktopLook();

/// Takes in one SettingChanged of the portal: true when `group` and `key` are one of the four
/// keys, whose source is then updated from `value` (a value of the wrong type says nothing).
bool takeSettingChange(DesktopLookSources& sources, const QString& group, const QString& key, const QVariant& value);

} // namespace DesktopLookSettings

class DesktopLookWatcher;

/// Reads the desktop look on a thread of its own, so that a slow portal or gsettings never holds
/// the window up, and then follows the portal's changes to it.
class DesktopLookReader : public QObject {
  Q_OBJECT

public:
  explicit DesktopLookReader(QObject* parent = nullptr);
  /// Ends the thread, after a read under way; its answer is then dropped.
  ~DesktopLookReader() override;

  /// Starts the read; `answered` follows on this object's thread, then again each time the
  /// desktop changes one of the two settings. A second call does nothing.
  void start();

signals:
  void answered(const orvane::DesktopLook& look);

private:
  std::unique_ptr<QThread> thread_;
  std::unique_ptr<DesktopLookWatcher> watcher_;
};

} // namespace orvane

Q_DECLARE_METATYPE(orvane::DesktopLook)
