/*
 * Turns the string values of a bundled JSON resource into display texts, and paints the
 * application's icon. The text functions work on whatever map they are given, so bundled and
 * injected values take the same path. A change of source emits infoChanged, which tells listeners
 * to read the texts again.
 */
#include "Screens/AppInfo.h"

#include "Screens/Links.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace orvane {

namespace {

const QString bundledPath = QStringLiteral(":/orvane/AppInfo.json");
const QString dash = QStringLiteral("\u2014");

} // namespace

QVariantMap AppInfo::bundledValues() {
  QFile file(bundledPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  // A missing resource, broken JSON or a top-level array all end as an empty map, for which the
  // text functions have fallbacks.
  return document.isObject() ? document.object().toVariantMap() : QVariantMap{};
}

std::optional<QString> AppInfo::stringValue(const QVariantMap& values, const char* key) {
  const auto found = values.constFind(QString::fromLatin1(key));
  // Nothing is converted: a build stored as the number 42 counts as absent, the string "42" does
  // not.
  if (found == values.constEnd() || found->typeId() != QMetaType::QString) return std::nullopt;
  return found->toString();
}

// Each half falls back by itself: version "1.2" without a build gives "1.2 (—)".
QString AppInfo::versionText(const QVariantMap& values) {
  return stringValue(values, versionKey).value_or(dash) + QStringLiteral(" (") +
         stringValue(values, buildKey).value_or(dash) + QStringLiteral(")");
}

QString AppInfo::requiredSystemText(const QVariantMap& values) {
  const QString system = stringValue(values, requiredSystemKey).value_or(QString());
  // An empty string gets the dash too, unlike in versionText, where only an absent value does.
  return system.isEmpty() ? dash : system;
}

QString AppInfo::releaseChannel(const QVariantMap& values) {
  const QString channel = stringValue(values, releaseChannelKey).value_or(QString());
  // "Release" in any letter case gives an empty text; another channel, such as "Beta", keeps its
  // own spelling.
  if (channel.toLower() == QStringLiteral("release")) return {};
  return channel;
}

QString AppInfo::rightsNotice(const QVariantMap& values) { return stringValue(values, rightsKey).value_or(QString()); }

QString AppInfo::makerName() const { return Links::makerName(); }

QString AppInfo::siteText() const { return Links::site().host(); }

QString AppInfo::artistText() const { return Links::artistText(); }

void AppInfo::refresh() { emit infoChanged(); }

void AppInfo::useValues(const QVariantMap& values) {
  // Stored before the signal, so that a listener reading at once already sees the new values.
  injected_ = values;
  emit infoChanged();
}

void AppInfo::useBundledValues() {
  injected_.reset();
  emit infoChanged();
}

AppIconItem::AppIconItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

bool AppIconItem::hasIcon() const { return !QGuiApplication::windowIcon().isNull(); }

void AppIconItem::paint(QPainter* painter) {
  const QIcon icon = QGuiApplication::windowIcon();
  if (icon.isNull()) return;
  // The item's bounds are rounded to whole pixels, because QIcon paints into an integer rectangle.
  icon.paint(painter, boundingRect().toRect());
}

} // namespace orvane
