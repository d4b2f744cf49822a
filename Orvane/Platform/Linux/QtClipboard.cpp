/*
 * Replaces the text on the desktop's regular clipboard; X11's mouse selection keeps its own.
 */
#include "Platform/Linux/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace orvane {

void QtClipboard::setText(const QString& text) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace orvane
