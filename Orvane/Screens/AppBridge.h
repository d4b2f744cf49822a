#pragma once

#include "ScanModel.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvane {

/// Hands QML the one ScanModel the application owns, as the singleton `AppModel`.
struct AppModelForeign {
  Q_GADGET
  QML_FOREIGN(orvane::ScanModel)
  QML_NAMED_ELEMENT(AppModel)
  QML_SINGLETON

public:
  /// The model QML will see; set once by the application before its engine loads anything.
  static void use(ScanModel* model);
  static ScanModel* create(QQmlEngine* engine, QJSEngine* scriptEngine);

private:
  static inline ScanModel* model_ = nullptr;
};

/// The fixed web addresses and the trace, for QML (`AppLinks`, `AppTrace`).
class AppLinks : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString artistText READ artistText CONSTANT)

public:
  using QObject::QObject;
  QString artistText() const;
  Q_INVOKABLE void openSite() const;
  Q_INVOKABLE void openArtist() const;
  Q_INVOKABLE void openApplePost() const;
};

class AppTrace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  using QObject::QObject;
  Q_INVOKABLE void mark(const QString& label) const;
};

} // namespace orvane
