#include "Accessibility.h"

#include "Lumora.h"

#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>
#include <string_view>

namespace orvane::Lumora {

namespace Accessibility {

std::optional<bool> fromOverride(const char* value) {
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

std::optional<bool> fromGsettings(QByteArrayView printed) {
  const QByteArrayView word = printed.trimmed();
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

std::optional<bool> readGsetting(const QString& schema, const QString& key) {
  const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
  if (gsettings.isEmpty()) return std::nullopt;
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(gsettings, {QStringLiteral("get"), schema, key});
  // A desktop without a settings daemon can hang here; a second is plenty for a local read.
  if (!process.waitForFinished(1000)) {
    process.kill();
    process.waitForFinished(1000);
    return std::nullopt;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
  return fromGsettings(process.readAllStandardOutput());
}

bool resolve(std::optional<bool> override, const std::function<std::optional<bool>()>& desktop) {
  if (override) return *override;
  return desktop().value_or(false);
}

} // namespace Accessibility

bool reduceMotion() {
  static const bool isReduced = Accessibility::resolve(
      Accessibility::fromOverride(std::getenv("ORVANE_REDUCE_MOTION")), [] {
        const std::optional<bool> animates =
            Accessibility::readGsetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"));
        return animates ? std::optional<bool>(!*animates) : std::nullopt;
      });
  return isReduced;
}

bool reduceTransparency() {
  // GNOME has no transparency switch of its own; its high-contrast mode is the nearest ask.
  static const bool isReduced = Accessibility::resolve(
      Accessibility::fromOverride(std::getenv("ORVANE_REDUCE_TRANSPARENCY")), [] {
        return Accessibility::readGsetting(QStringLiteral("org.gnome.desktop.a11y.interface"), QStringLiteral("high-contrast"));
      });
  return isReduced;
}

} // namespace orvane::Lumora
