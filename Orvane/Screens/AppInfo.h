#pragma once

#include <QObject>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QPainter;

namespace orvane {

/// The app's own information keys for the About view (`AppInfo` in QML), with their fallbacks.
/// Nothing is cached: every property reads the values anew, from the compiled-in AppInfo.json
/// unless a test put other values in place. A key that is missing or not a string is absent.
class AppInfo : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  /// "version (build)", each "—" when absent.
  Q_PROPERTY(QString versionText READ versionText NOTIFY infoChanged)
  /// The system the build is for, as the build wrote it ("Linux · Qt 6.4"); "—" when absent or empty.
  Q_PROPERTY(QString requiredSystemText READ requiredSystemText NOTIFY infoChanged)
  /// The channel exactly as written; "" when absent, empty or "release" in any case.
  Q_PROPERTY(QString releaseChannel READ releaseChannel NOTIFY infoChanged)
  /// The rights notice; "" when absent.
  Q_PROPERTY(QString rightsNotice READ rightsNotice NOTIFY infoChanged)
  Q_PROPERTY(QString makerName READ makerName CONSTANT)
  /// The product site's and the maker's site's addresses without a scheme.
  Q_PROPERTY(QString siteText READ siteText CONSTANT)
  Q_PROPERTY(QString artistText READ artistText CONSTANT)

public:
  using QObject::QObject;

  static constexpr const char* versionKey = "CFBundleShortVersionString";
  static constexpr const char* buildKey = "CFBundleVersion";
  static constexpr const char* requiredSystemKey = "OrvaneRequiredSystem";
  static constexpr const char* releaseChannelKey = "OrvaneReleaseChannel";
  static constexpr const char* rightsKey = "NSHumanReadableCopyright";

  /// The compiled-in information file as a map; empty when it is missing or not a JSON object.
  static QVariantMap bundledValues();
  /// The value under `key` when it is a string; no value otherwise.
  static std::optional<QString> stringValue(const QVariantMap& values, const char* key);
  static QString versionText(const QVariantMap& values);
  static QString requiredSystemText(const QVariantMap& values);
  static QString releaseChannel(const QVariantMap& values);
  static QString rightsNotice(const QVariantMap& values);

  QString versionText() const { return versionText(values()); }
  QString requiredSystemText() const { return requiredSystemText(values()); }
  QString releaseChannel() const { return releaseChannel(values()); }
  QString rightsNotice() const { return rightsNotice(values()); }
  QString makerName() const;
  QString siteText() const;
  QString artistText() const;

  /// Tells every binding to read the values again, as a redraw does.
  Q_INVOKABLE void refresh();
  /// Reads `values` instead of the compiled-in file from now on (the tests' seam).
  Q_INVOKABLE void useValues(const QVariantMap& values);
  /// Goes back to the compiled-in file.
  Q_INVOKABLE void useBundledValues();

signals:
  void infoChanged();

private:
  QVariantMap values() const { return injected_ ? *injected_ : bundledValues(); }

  std::optional<QVariantMap> injected_;
};

/// The running application's icon, scaled to the item (`AppIcon` in QML); draws nothing when
/// the platform has none.
class AppIconItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(AppIcon)
  /// False when there is no icon to draw.
  Q_PROPERTY(bool hasIcon READ hasIcon CONSTANT)

public:
  explicit AppIconItem(QQuickItem* parent = nullptr);
  bool hasIcon() const;
  void paint(QPainter* painter) override;
};

} // namespace orvane
