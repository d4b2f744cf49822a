#include "Kit/GlowProfile.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <numbers>

// The closed-form glow against the recipe itself: the disc blurred by brute force on a grid,
// and the table the shaders read against the function it stores.
namespace orvane::Lumora::GlowProfile {
namespace {

// The unblurred disc convolved with a Gaussian of deviation `deviation` at (distance, 0), summed
// over a fine grid of the disc; everything in diameters.
double bruteForceBlur(double distance, double deviation) {
  constexpr int steps = 500;
  constexpr double h = 1.0 / steps;
  const double norm = 1.0 / (2 * std::numbers::pi * deviation * deviation);
  double sum = 0;
  for (int i = 0; i < steps; ++i) {
    const double u = -0.5 + (i + 0.5) * h;
    for (int j = 0; j < steps; ++j) {
      const double v = -0.5 + (j + 0.5) * h;
      const double f = unblurredOpacity(std::hypot(u, v));
      if (f == 0) continue;
      const double dx = distance - u;
      sum += f * std::exp(-(dx * dx + v * v) / (2 * deviation * deviation));
    }
  }
  return sum * norm * h * h;
}

double storedAt(const QImage& table, int column, int row) {
  const QRgb pixel = table.pixel(column, row);
  return (qRed(pixel) * 256 + qGreen(pixel)) / 65535.0 * opacityScale;
}

} // namespace

class GlowProfileTests : public QObject {
  Q_OBJECT

private slots:
  void recipeStops_data();
  void recipeStops();
  void blurMatchesTheBlurredDisc_data();
  void blurMatchesTheBlurredDisc();
  void tableHoldsTheBlurAtEveryCell();
  void tableReachesPastTheGlow();
};

void GlowProfileTests::recipeStops_data() {
  QTest::addColumn<double>("distance");
  QTest::addColumn<double>("opacity");
  // The radial gradient's three stops at 0, d/4 and d/2, straight between them, clear outside.
  QTest::newRow("centre") << 0.0 << 0.55;
  QTest::newRow("half way to the middle stop") << 0.125 << 0.355;
  QTest::newRow("middle stop") << 0.25 << 0.16;
  QTest::newRow("half way to the rim") << 0.375 << 0.08;
  QTest::newRow("rim") << 0.5 << 0.0;
  QTest::newRow("outside") << 0.7 << 0.0;
}

void GlowProfileTests::recipeStops() {
  QFETCH(double, distance);
  QFETCH(double, opacity);
  QVERIFY2(std::abs(unblurredOpacity(distance) - opacity) < 1e-12, qPrintable(QString::number(unblurredOpacity(distance))));
}

void GlowProfileTests::blurMatchesTheBlurredDisc_data() {
  QTest::addColumn<double>("distance");
  QTest::addColumn<double>("extraBlur");
  for (const double extraBlur : {0.0, 0.08, 0.16}) {
    for (const double distance : {0.0, 0.1, 0.25, 0.4, 0.5, 0.65, 0.8, 1.0}) {
      QTest::addRow("%.2f diameters out, %.2f more blur", distance, extraBlur) << distance << extraBlur;
    }
  }
}

void GlowProfileTests::blurMatchesTheBlurredDisc() {
  QFETCH(double, distance);
  QFETCH(double, extraBlur);
  // A Gaussian blur of 0.14 × d is its standard deviation; two blurs add their variances.
  const double deviation = std::hypot(blurOfDiameter, extraBlur);
  const double expected = bruteForceBlur(distance, deviation);
  const double closedForm = blurredOpacity(distance, extraBlur);
  // Far below one step of an 8-bit channel, relative to the peak.
  QVERIFY2(std::abs(closedForm - expected) < 2e-4,
           qPrintable(QStringLiteral("%1 against %2").arg(closedForm, 0, 'g', 8).arg(expected, 0, 'g', 8)));
}

void GlowProfileTests::tableHoldsTheBlurAtEveryCell() {
  const QImage made = table();
  QCOMPARE(made.size(), QSize(columns, rows));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; column += 5) {
      const double distance = reachOfDiameter * column / (columns - 1);
      const double extraBlur = mostExtraBlurOfDiameter * row / (rows - 1);
      const double expected = blurredOpacity(distance, extraBlur);
      QVERIFY2(std::abs(storedAt(made, column, row) - expected) < opacityScale / 65535.0,
               qPrintable(QStringLiteral("column %1, row %2: %3 against %4")
                              .arg(column).arg(row).arg(storedAt(made, column, row)).arg(expected)));
    }
  }
  // Brightest at the centre, less blurred brighter still.
  QVERIFY(storedAt(made, 0, 0) > storedAt(made, 0, rows - 1));
  QVERIFY(storedAt(made, 0, 0) > storedAt(made, columns / 4, 0));
}

void GlowProfileTests::tableReachesPastTheGlow() {
  // Past the table's end the shader draws nothing; the glow must have faded out by then.
  QVERIFY(blurredOpacity(reachOfDiameter, mostExtraBlurOfDiameter) < 0.5 / 255);
  QVERIFY(blurredOpacity(reachOfDiameter, 0) < 0.5 / 65535);
}

} // namespace orvane::Lumora::GlowProfile

QTEST_APPLESS_MAIN(orvane::Lumora::GlowProfile::GlowProfileTests)
#include "GlowProfileTests.moc"
