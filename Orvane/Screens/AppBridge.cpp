/*
 * Backs the QML singletons with C++: the application's model, the web links and the trace marks.
 * The model pointer is static, so use() has to run before the QML engine asks create() for it.
 * Link and trace calls pass straight through, except that a presented mark may first wait for its
 * item to join a window.
 */
#include "Screens/AppBridge.h"

#include "Base/Trace.h"
#include "Frames/NextPresentedFrame.h"
#include "Screens/Links.h"

#include <QDesktopServices>
#include <QQuickWindow>

#include <string>

namespace orvane {

void AppModelForeign::use(ScanModel* model) { model_ = model; }

ScanModel* AppModelForeign::create(QQmlEngine*, QJSEngine*) {
  // The application owns the model; the engine must never delete it.
  if (model_ != nullptr) QQmlEngine::setObjectOwnership(model_, QQmlEngine::CppOwnership);
  // Null if use() has not run.
  return model_;
}

QString AppLinks::artistText() const { return Links::artistText(); }

void AppLinks::openSite() const { QDesktopServices::openUrl(Links::site()); }

void AppLinks::openArtist() const { QDesktopServices::openUrl(Links::artist()); }

void AppLinks::openApplePost() const { QDesktopServices::openUrl(Links::applePost()); }

void AppTrace::mark(const QString& label) const { Trace::mark(label.toStdString()); }

void AppTrace::markPresented(QQuickItem* item, const QString& label) const {
  if (item == nullptr || !Trace::enabled()) return;
  if (QQuickWindow* const window = item->window()) {
    NextPresentedFrame::mark(window, label.toStdString());
    return;
  }
  // Not in a window yet: the mark waits for the one it joins.
  auto* const once = new QObject(item);
  // As context object and child of the item, `once` drops the wait if the item dies first.
  QObject::connect(item, &QQuickItem::windowChanged, once, [once, label](QQuickWindow* window) {
    if (window == nullptr) return;
    NextPresentedFrame::mark(window, label.toStdString());
    // Later window changes then add no second mark.
    once->deleteLater();
  });
}

void AppTrace::markScanningView(qint64 inspected) const {
  Trace::mark("scanning view body (inspected " + std::to_string(inspected) + ")");
}

} // namespace orvane
