#include "App/PlatformStartGuard.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>

namespace orvane::PlatformStartGuard {

namespace {

struct HeldMessage {
  QtMsgType type;
  QString category;
  QString text;
};

std::string line;
QtMessageHandler previous = nullptr;
QList<HeldMessage>* held = nullptr;

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Nothing else of the process runs: write the line and end here, before Qt aborts.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
  }
  held->append({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

// Runs when the application object has started its platform, at the end of its construction.
void standDown() {
  qInstallMessageHandler(previous);
  QList<HeldMessage>* messages = held;
  held = nullptr;
  for (const HeldMessage& message : *messages) {
    const QByteArray category = message.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
    qt_message_output(message.type, context, message.text);
  }
  delete messages;
}

} // namespace

void install(const std::string& failureLine) {
  line = failureLine;
  held = new QList<HeldMessage>;
  previous = qInstallMessageHandler(onMessage);
  qAddPreRoutine(standDown);
}

} // namespace orvane::PlatformStartGuard
