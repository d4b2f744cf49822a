#include "Kit/GlowProfile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvane::Lumora::GlowProfile {

namespace {

// The modified Bessel function I0 times e^-x, for x ≥ 0 (Abramowitz and Stegun 9.8.1 and
// 9.8.2, relative error below 2e-7); scaled so that it never overflows.
double scaledBesselI0(double x) {
  if (x < 3.75) {
    const double t = (x / 3.75) * (x / 3.75);
    const double i0 =
        1.0 + t * (3.5156229 + t * (3.0899424 + t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813)))));
    return i0 * std::exp(-x);
  }
  const double t = 3.75 / x;
  const double series =
      0.39894228 +
      t * (0.01328592 +
           t * (0.00225319 +
                t * (-0.00157565 +
                     t * (0.00916281 + t * (-0.02057706 + t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
  return series / std::sqrt(x);
}

} // namespace

double unblurredOpacity(double distance) {
  // The radial gradient's stops, evenly spaced from the centre to the rim at d/2.
  if (distance < 0.25) return 0.55 - (0.55 - 0.16) * distance / 0.25;
  if (distance < 0.5) return 0.16 * (0.5 - distance) / 0.25;
  return 0;
}

double blurredOpacity(double distance, double extraBlur) {
  // A radial function blurred by a Gaussian of deviation s stays radial:
  //   g(ρ) = ∫ f(r) r / s² · exp(−(ρ − r)² / 2s²) · I0(ρr / s²) e^(−ρr / s²) dr,
  // integrated by Simpson's rule on each straight piece of f.
  const double deviation = std::sqrt(blurOfDiameter * blurOfDiameter + extraBlur * extraBlur);
  const double variance = deviation * deviation;
  const double rho = std::abs(distance);
  const auto integrand = [&](double r) {
    return unblurredOpacity(r) * r / variance * std::exp(-(rho - r) * (rho - r) / (2 * variance)) *
           scaledBesselI0(rho * r / variance);
  };
  constexpr int steps = 128; // even
  double sum = 0;
  for (const auto& [from, to] : {std::pair{0.0, 0.25}, std::pair{0.25, 0.5}}) {
    const double h = (to - from) / steps;
    double piece = integrand(from) + integrand(to);
    for (int i = 1; i < steps; ++i) piece += (i % 2 == 1 ? 4 : 2) * integrand(from + i * h);
    sum += piece * h / 3;
  }
  return std::clamp(sum, 0.0, 0.55);
}

QImage table() {
  QImage image(columns, rows, QImage::Format_RGBA8888);
  for (int row = 0; row < rows; ++row) {
    const double extraBlur = mostExtraBlurOfDiameter * row / (rows - 1);
    auto* line = image.scanLine(row);
    for (int column = 0; column < columns; ++column) {
      const double distance = reachOfDiameter * column / (columns - 1);
      const auto stored =
          static_cast<unsigned>(std::lround(std::clamp(blurredOpacity(distance, extraBlur) / opacityScale, 0.0, 1.0) * 65535));
      const unsigned high = stored >> 8;
      const unsigned low = stored & 0xFFu;
      line[4 * column + 0] = static_cast<uchar>(high);
      line[4 * column + 1] = static_cast<uchar>(low);
      line[4 * column + 2] = 0;
      line[4 * column + 3] = 255;
    }
  }
  return image;
}

Provider::Provider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage Provider::requestImage(const QString& /*id*/, QSize* size, const QSize& /*requestedSize*/) {
  static const QImage made = table();
  if (size != nullptr) *size = made.size();
  return made;
}

} // namespace orvane::Lumora::GlowProfile
