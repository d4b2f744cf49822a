#include "Frames/WallClockAnimations.h"

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QCoreApplication>
#include <QString>
#include <QTimerEvent>

#include <cstdio>

namespace orvane::WallClockAnimations {

namespace {

// QAnimationDriver's own elapsed() reads a timer started in start(): the wall clock. All this
// one adds is the tick; the timer runs only while an animation does.
class Driver final : public QAnimationDriver {
public:
  using QAnimationDriver::QAnimationDriver;

protected:
  void start() override {
    QAnimationDriver::start();
    // About one tick per frame of a 60 Hz screen; a late tick only makes the next step longer.
    timer_.start(16, Qt::PreciseTimer, this);
  }
  void stop() override {
    timer_.stop();
    QAnimationDriver::stop();
  }
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() == timer_.timerId()) advance();
  }

private:
  QBasicTimer timer_;
};

// Kept for the rest of the process, never deleted: going, it would hand the animations still
// registered to Qt's own driver, which cannot run once the application object is gone.
Driver* installed = nullptr;
QtMessageHandler previousHandler = nullptr;

// The render loop tries to install its own driver when the first window is made and warns
// that one is in place already: that is this one, on purpose.
void dropRefusedInstall(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QUnifiedTimer: animation driver already installed")))
    return;
  if (previousHandler) {
    previousHandler(type, context, message);
    return;
  }
  // No handler before this one: write the line as Qt's default handler would.
  const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

} // namespace

void install() {
  if (installed != nullptr || QCoreApplication::instance() == nullptr) return;
  installed = new Driver();
  installed->install();
  previousHandler = qInstallMessageHandler(dropRefusedInstall);
}

void advanceToNow() {
  if (installed != nullptr && installed->isRunning()) installed->advance();
}

} // namespace orvane::WallClockAnimations
