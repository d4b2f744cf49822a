/*
 * Computes the backdrop's colour at one point in floating point, rounding to bytes only at the
 * end. The gradient comes first, then each glow is screened over the result so far, and the
 * vignette darkens the sum. Every glow within reach costs a sum over 160 × 160 cells, and nothing
 * is kept between calls.
 */
#include "BackdropModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvane::testing {

namespace {

struct Rgb {
  double red, green, blue;
};

Rgb fromHex(unsigned hex) {
  return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

Rgb mixed(Rgb a, Rgb b, double t) {
  return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t};
}

struct Glow {
  unsigned tone;
  double diameterOfWidth, centreXOfWidth, centreYOfHeight, travelX, travelY;
};

constexpr std::array<Glow, 4> glows{{
    {0x7A5BE0, 0.85, 0.08, 0.10, 40, -26},  // peri
    {0x5AE0A8, 0.55, 0.82, 0.30, -34, 30},  // mint
    {0xB45BD0, 0.62, 0.62, 0.96, 26, -34},  // orchid
    {0xB79BF0, 0.45, 0.24, 0.82, -28, -20}, // lav
}};

// The disc's opacity at `r` diameters from its centre: 0.55, 0.16 and clear at 0, 1/4 and 1/2.
double disc(double r) {
  // Linear between the stops: r = 0.125 gives 0.355, and r = 0.375 gives 0.08 on the next line.
  if (r < 0.25) return 0.55 + (0.16 - 0.55) * r / 0.25;
  if (r < 0.5) return 0.16 * (0.5 - r) / 0.25;
  return 0;
}

// The blurred disc at (dx, dy) diameters from its centre, summed over a grid of the disc.
double blurredDisc(double dx, double dy) {
  constexpr double deviation = 0.14;
  constexpr int steps = 160;
  constexpr double h = 1.0 / steps;
  // Past 1.34 diameters every part of the disc is at least six deviations away, so each weight is
  // below e^-18.
  if (std::hypot(dx, dy) > 0.5 + 6 * deviation) return 0;
  double sum = 0;
  for (int i = 0; i < steps; ++i) {
    const double u = -0.5 + (i + 0.5) * h;
    for (int j = 0; j < steps; ++j) {
      const double v = -0.5 + (j + 0.5) * h;
      const double f = disc(std::hypot(u, v));
      if (f > 0) sum += f * std::exp(-((dx - u) * (dx - u) + (dy - v) * (dy - v)) / (2 * deviation * deviation));
    }
  }
  // Cell area over the Gaussian's integral: the blur spreads the opacity without adding to it.
  return sum * h * h / (2 * std::numbers::pi * deviation * deviation);
}

} // namespace

QColor backdropModel(QPointF point, QSizeF area, double drift) {
  const double w = area.width();
  const double h = area.height();
  // 0 at the top left, 1 at the bottom right; the other two corners give 0.5, the middle colour.
  // Width and height must not be zero.
  const double along = std::clamp((point.x() / w + point.y() / h) / 2, 0.0, 1.0);
  Rgb colour = along < 0.5 ? mixed(fromHex(0x1A0538), fromHex(0x12002A), 2 * along)
                           : mixed(fromHex(0x12002A), fromHex(0x0A0018), 2 * along - 1);
  for (const Glow& glow : glows) {
    // Sized by width alone, so a glow stays round whatever the window's shape.
    const double d = glow.diameterOfWidth * w;
    const double cx = glow.centreXOfWidth * w + glow.travelX * drift;
    const double cy = glow.centreYOfHeight * h + glow.travelY * drift;
    const double a = blurredDisc((point.x() - cx) / d, (point.y() - cy) / d);
    const Rgb tone = fromHex(glow.tone);
    // Screen: 1 − (1 − below)(1 − tone × a).
    colour = {colour.red + a * tone.red * (1 - colour.red), colour.green + a * tone.green * (1 - colour.green),
              colour.blue + a * tone.blue * (1 - colour.blue)};
  }
  const double inner = 0.32 * std::min(w, h);
  const double outer = 0.78 * std::max(w, h);
  const double fromCentre = std::hypot(point.x() - w / 2, point.y() - h / 2);
  // In a 1000 × 600 area the radii are 192 and 780, so a corner, 583 from the centre, is mixed by
  // about 0.37.
  const double vignette = 0.55 * std::clamp((fromCentre - inner) / (outer - inner), 0.0, 1.0);
  colour = mixed(colour, fromHex(0x0A0018), vignette);
  const auto byte = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
  return QColor(byte(colour.red), byte(colour.green), byte(colour.blue));
}

} // namespace orvane::testing
