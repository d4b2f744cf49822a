#pragma once

#include "Model/Banner/CurrentBanner.h"
#include "Model/Folders/FolderList.h"
#include "Model/Folders/VolumeOffer.h"
#include "Model/Results/FilterChipList.h"
#include "Model/Results/PluginListModel.h"
#include "Model/Results/Results.h"
#include "Model/ScanModel.h"
#include "Model/Scanning/ScanCycle.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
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

// The model's parts, known to QML by their properties only: QML never makes one.
struct FolderListForeign {
  Q_GADGET
  QML_FOREIGN(orvane::FolderList)
  QML_ANONYMOUS
};
struct VolumeOfferForeign {
  Q_GADGET
  QML_FOREIGN(orvane::VolumeOffer)
  QML_ANONYMOUS
};
struct ScanCycleForeign {
  Q_GADGET
  QML_FOREIGN(orvane::ScanCycle)
  QML_ANONYMOUS
};
struct ResultsForeign {
  Q_GADGET
  QML_FOREIGN(orvane::Results)
  QML_ANONYMOUS
};
struct CurrentBannerForeign {
  Q_GADGET
  QML_FOREIGN(orvane::CurrentBanner)
  QML_ANONYMOUS
};
struct PluginListModelForeign {
  Q_GADGET
  QML_FOREIGN(orvane::PluginListModel)
  QML_ANONYMOUS
};
struct FilterChipListForeign {
  Q_GADGET
  QML_FOREIGN(orvane::FilterChipList)
  QML_ANONYMOUS
};

/// The fixed web addresses, for QML (`AppLinks`).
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

/// The trace points the screens write (`AppTrace`).
class AppTrace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  using QObject::QObject;
  Q_INVOKABLE void mark(const QString& label) const;
  /// "scanning view body (inspected <n>)": the scanning view was built for `inspected` bundles.
  Q_INVOKABLE void markScanningView(qint64 inspected) const;
  /// `label`, once the first frame that shows `item` as it is now is on screen.
  Q_INVOKABLE void markPresented(QQuickItem* item, const QString& label) const;
};

} // namespace orvane
