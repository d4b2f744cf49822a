#include "Frames/FramePacer.h"
#include "Frames/WallClockAnimations.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace orvane {

namespace {

using namespace std::chrono_literals;

// A window with a bar that sweeps for good, as the scanning view's does, so that frames follow
// one another; and a panel whose opacity changes as a screen does, in 520 ms.
constexpr const char* sceneQml = R"(
import QtQuick
Window {
    width: 640
    height: 400
    visible: true
    color: "black"
    property alias panelOpacity: panel.opacity
    property alias isChanging: fade.running
    Rectangle {
        id: sweep
        width: 40; height: 40; color: "white"
        NumberAnimation on x { from: 0; to: 600; duration: 1800; loops: Animation.Infinite }
    }
    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: 300; height: 200; color: "white"
        opacity: 0
        Behavior on opacity { NumberAnimation { id: fade; duration: 520 } }
    }
}
)";

constexpr auto changeDuration = 520ms;

class SlowScene {
public:
  explicit SlowScene(std::chrono::milliseconds frameCost) {
    QQmlComponent component(&engine_);
    component.setData(sceneQml, QUrl());
    window_.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!window_) return;
    FramePacer::attach(window_.get());
    // The frame's drawing takes `frameCost`, outside the synchronisation, as a slow renderer's does.
    QObject::connect(
        window_.get(), &QQuickWindow::beforeRendering, window_.get(),
        [frameCost] { std::this_thread::sleep_for(frameCost); }, Qt::DirectConnection);
    QObject::connect(
        window_.get(), &QQuickWindow::frameSwapped, window_.get(), [this] { ++frames_; }, Qt::DirectConnection);
  }

  QQuickWindow* window() const { return window_.get(); }
  FramePacer* pacer() const { return FramePacer::attach(window_.get()); }
  int frames() const { return frames_.load(); }

  bool waitForFrames(int count) {
    return QTest::qWaitFor([&] { return frames_.load() >= count; }, 10000);
  }

private:
  QQmlEngine engine_;
  std::unique_ptr<QQuickWindow> window_;
  std::atomic<int> frames_{0};
};

} // namespace

class FramePacingTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
  }

  // The change takes its duration by the wall clock, however long each frame takes.
  void screenChangeTakesItsDurationInWallClockTime_data() {
    QTest::addColumn<int>("frameCostMs");
    QTest::newRow("fast frames") << 0;
    QTest::newRow("frames of 150 ms") << 150;
  }
  void screenChangeTakesItsDurationInWallClockTime() {
    QFETCH(int, frameCostMs);
    SlowScene scene{std::chrono::milliseconds(frameCostMs)};
    QVERIFY(scene.window());
    QVERIFY(scene.waitForFrames(2));

    const int framesBefore = scene.frames();
    QElapsedTimer clock;
    clock.start();
    scene.window()->setProperty("panelOpacity", 1.0);
    QVERIFY(scene.window()->property("isChanging").toBool());
    QVERIFY(QTest::qWaitFor([&] { return !scene.window()->property("isChanging").toBool(); }, 10000));
    const auto took = std::chrono::milliseconds(clock.elapsed());

    QCOMPARE(scene.window()->property("panelOpacity").toDouble(), 1.0);
    QVERIFY2(took >= changeDuration * 8 / 10 && took <= changeDuration * 12 / 10,
             qPrintable(QStringLiteral("the change took %1 ms").arg(took.count())));
    // The slow frames were slow: a step per frame would have needed some 31 of them.
    if (frameCostMs > 0) QVERIFY(scene.frames() - framesBefore <= 520 / frameCostMs + 2);
  }

  // While a scan runs, slow frames rest four times their cost, and fast ones keep their pace;
  // the end of the rests lets the next frame start at once.
  void sparingRestsAfterSlowFramesOnly_data() {
    QTest::addColumn<int>("frameCostMs");
    QTest::addColumn<int>("mostFramesPerSecond");
    QTest::addColumn<int>("fewestFramesPerSecond");
    QTest::newRow("frames of 100 ms: one in 500 ms") << 100 << 3 << 1;
    // A rest of a tenth of a second or more would leave fewer than ten.
    QTest::newRow("frames of 2 ms: barely held") << 2 << 1000 << 10;
  }
  void sparingRestsAfterSlowFramesOnly() {
    QFETCH(int, frameCostMs);
    QFETCH(int, mostFramesPerSecond);
    QFETCH(int, fewestFramesPerSecond);
    SlowScene scene{std::chrono::milliseconds(frameCostMs)};
    QVERIFY(scene.window());
    QVERIFY(scene.waitForFrames(3));

    scene.pacer()->setSparing(true);
    QTest::qWait(300);
    const int before = scene.frames();
    QTest::qWait(1000);
    const int during = scene.frames() - before;
    QVERIFY2(during <= mostFramesPerSecond && during >= fewestFramesPerSecond,
             qPrintable(QStringLiteral("%1 frames in a second").arg(during)));

    scene.pacer()->setSparing(false);
    const int atEnd = scene.frames();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(scene.waitForFrames(atEnd + 1));
    // A rest still running would hold it for four times the frame's cost.
    QVERIFY2(clock.elapsed() <= 2 * frameCostMs + 100,
             qPrintable(QStringLiteral("next frame after %1 ms").arg(clock.elapsed())));
  }

  // A call queued from another thread, as a scan's outcome is, runs on the GUI thread without
  // waiting for the frame being drawn.
  void queuedCallDoesNotWaitForSlowFrames() {
    SlowScene scene{150ms};
    QVERIFY(scene.window());
    QVERIFY(scene.waitForFrames(2));

    QObject receiver;
    std::vector<std::chrono::milliseconds> waits;
    for (int i = 0; i < 12; ++i) {
      std::atomic<bool> isDone{false};
      QElapsedTimer clock;
      // Posted while the GUI thread runs its loop, at different points of the frames' cycle.
      std::thread poster([&, delay = std::chrono::milliseconds(37 + 11 * i)] {
        std::this_thread::sleep_for(delay);
        clock.start();
        QMetaObject::invokeMethod(
            &receiver,
            [&] {
              waits.emplace_back(clock.elapsed());
              isDone = true;
            },
            Qt::QueuedConnection);
      });
      const bool isRun = QTest::qWaitFor([&] { return isDone.load(); }, 5000);
      poster.join();
      QVERIFY(isRun);
    }
    QVERIFY(scene.frames() >= 8);
    // Held behind the frames, the waits would spread over the whole 150 ms of a frame.
    const auto longest = *std::max_element(waits.begin(), waits.end());
    QVERIFY2(longest <= 50ms, qPrintable(QStringLiteral("longest wait %1 ms").arg(longest.count())));
  }
};

} // namespace orvane

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  orvane::WallClockAnimations::install();
  orvane::FramePacingTests tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "FramePacingTests.moc"
