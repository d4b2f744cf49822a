/*
 * Tests the trace from outside: each case starts the probe program with its own ORVANE_TRACE and
 * examines what arrives on the two streams. runProbe() does the starting and collecting, and the
 * tests match standard error against anchored patterns, so stray text before or after the expected
 * lines fails.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {

// The default exit code of -1 is what a probe that did not start or crashed leaves, so the
// comparison with 0 fails.
struct ProbeRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// ORVANE_TRACE is set to `trace`, or removed when it has no value.
ProbeRun runProbe(const std::optional<QString>& trace, const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Removed first, so that a value inherited from the calling shell cannot reach the "missing"
  // row.
  environment.remove("ORVANE_TRACE");
  if (trace) environment.insert("ORVANE_TRACE", *trace);
  QProcess probe;
  probe.setProcessEnvironment(environment);
  probe.start(QStringLiteral(ORVANE_TRACE_PROBE), arguments);
  if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit) return {};
  return {probe.exitCode(), probe.readAllStandardOutput(), probe.readAllStandardError()};
}

// A whole number without leading zeros: 0 and 17 match, 007 does not.
const QString number = QStringLiteral("(0|[1-9][0-9]*)");

} // namespace

class TraceTests : public QObject {
  Q_OBJECT

private slots:
  void writesOnlyWhenSwitchedOnExactly_data();
  void writesOnlyWhenSwitchedOnExactly();
  void linesStayWholeAcrossThreads();
};

// Only the exact text 1 switches the trace on; "1 " with a blank does not.
void TraceTests::writesOnlyWhenSwitchedOnExactly_data() {
  QTest::addColumn<std::optional<QString>>("trace");
  QTest::addColumn<bool>("isEnabled");
  QTest::newRow("missing") << std::optional<QString>() << false;
  QTest::newRow("1") << std::optional<QString>("1") << true;
  QTest::newRow("true") << std::optional<QString>("true") << false;
  QTest::newRow("0") << std::optional<QString>("0") << false;
  QTest::newRow("empty") << std::optional<QString>("") << false;
  QTest::newRow("1 with a blank") << std::optional<QString>("1 ") << false;
}

void TraceTests::writesOnlyWhenSwitchedOnExactly() {
  QFETCH(std::optional<QString>, trace);
  QFETCH(bool, isEnabled);

  // The parentheses mean something in a pattern, hence the escape below, and the last letter
  // checks that UTF-8 passes through whole.
  const QString second = QString::fromUtf8("scanning view body (inspected 3) — ü");
  const ProbeRun run = runProbe(trace, {"loadConfig", second});
  QCOMPARE(run.exitCode, 0);
  QCOMPARE(run.out, QByteArray());
  if (!isEnabled) {
    QCOMPARE(run.err, QByteArray());
    return;
  }
  // The first line of a run is always +0ms; the second's number is whatever time passed.
  const QRegularExpression expected("\\Atrace \\+0ms loadConfig\ntrace \\+" + number + "ms " +
                                    QRegularExpression::escape(second) + "\n\\z");
  const QString err = QString::fromUtf8(run.err);
  QVERIFY2(expected.match(err).hasMatch(), qPrintable(err));
}

void TraceTests::linesStayWholeAcrossThreads() {
  const int threads = 8;
  const int marks = 200;
  // Plain letters need no escaping in the pattern, and a long label gives threads room to cut into
  // each other's lines.
  const QString label = QString(100, 'x');
  const ProbeRun run = runProbe(QStringLiteral("1"), {"--threads", QString::number(threads), QString::number(marks), label});
  QCOMPARE(run.exitCode, 0);

  QStringList lines = QString::fromUtf8(run.err).split('\n');
  // Splitting after the final line feed leaves an empty last piece. Taking it off leaves 8 * 200 =
  // 1600 lines to count.
  QCOMPARE(lines.takeLast(), QString()); // the output ends with a line feed
  QCOMPARE(lines.size(), threads * marks);
  const QRegularExpression line("\\Atrace \\+" + number + "ms " + label + "\\z");
  for (const QString& written : lines) QVERIFY2(line.match(written).hasMatch(), qPrintable(written));
}

// Needs no display, since it sets up a QCoreApplication only.
QTEST_GUILESS_MAIN(TraceTests)
#include "TraceTests.moc"
