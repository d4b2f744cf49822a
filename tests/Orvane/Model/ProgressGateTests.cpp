/*
 * Replays made-up clock readings through a ProgressGate and compares its answers with a table, so
 * no test waits for real time. The table covers the edges of the interval and the point from which
 * the next wait runs. Two smaller tests cover noteReport, which says yes once, and the length of
 * the interval.
 */
#include "Model/Scanning/ProgressGate.h"

#include <QList>
#include <QTest>

#include <chrono>

using namespace orvane;
using namespace std::chrono;

class ProgressGateTests : public QObject {
  Q_OBJECT

private slots:
  void shouldPost_data();
  void shouldPost();
  void onlyTheFirstReportIsNoted();
  void intervalIsFortyMilliseconds();
};

void ProgressGateTests::shouldPost_data() {
  // Each call's clock reading in microseconds after the first, and the gate's answers.
  QTest::addColumn<QList<qint64>>("callTimes");
  QTest::addColumn<QList<bool>>("expected");

  QTest::newRow("the first report posts") << QList<qint64>{0} << QList<bool>{true};
  QTest::newRow("39.999 ms later is dropped") << QList<qint64>{0, 39'999} << QList<bool>{true, false};
  QTest::newRow("40 ms later posts") << QList<qint64>{0, 40'000} << QList<bool>{true, true};
  QTest::newRow("a report at the same instant is dropped") << QList<qint64>{0, 0} << QList<bool>{true, false};
  // The wait runs from the last posted report: 40'000 comes only 10'000 after the dropped one, yet
  // posts, being 40'000 after 0.
  QTest::newRow("a dropped report does not restart the wait")
      << QList<qint64>{0, 30'000, 40'000} << QList<bool>{true, false, true};
  // 79'999 is 39'999 after the post at 40'000, one microsecond short.
  QTest::newRow("the wait restarts at each posted report")
      << QList<qint64>{0, 40'000, 79'999, 80'000} << QList<bool>{true, true, false, true};
  QTest::newRow("a burst posts once") << QList<qint64>{0, 1, 2, 3, 10'000, 39'000}
                                      << QList<bool>{true, false, false, false, false, false};
  QTest::newRow("a long pause posts") << QList<qint64>{0, 5'000'000} << QList<bool>{true, true};
}

void ProgressGateTests::shouldPost() {
  QFETCH(QList<qint64>, callTimes);
  QFETCH(QList<bool>, expected);

  // The clock's own epoch as the start: the first report must post even at the earliest reading.
  steady_clock::time_point now{};
  // The gate reads now by reference, so each assignment in the loop sets the time of the next
  // call.
  ProgressGate gate([&now] { return now; });
  QList<bool> answers;
  for (qint64 time : callTimes) {
    now = steady_clock::time_point{} + microseconds(time);
    answers << gate.shouldPost();
  }
  QCOMPARE(answers, expected);
}

void ProgressGateTests::onlyTheFirstReportIsNoted() {
  ProgressGate gate([] { return steady_clock::time_point{}; });
  QVERIFY(gate.noteReport());
  QVERIFY(!gate.noteReport());
  QVERIFY(!gate.noteReport());
}

// A count of 0.04 for 40 ms means the interval is held in fractional seconds.
void ProgressGateTests::intervalIsFortyMilliseconds() { QCOMPARE(ProgressGate::interval.count(), 0.04); }

QTEST_MAIN(ProgressGateTests)
#include "ProgressGateTests.moc"
