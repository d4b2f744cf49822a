/*
 * Measures colours in captured images so that tests can judge text and backgrounds by numbers. The
 * functions that take a region clip it to the image first, so a region reaching past the edge
 * counts only the pixels that exist. Contrast is built on luminance, which is built on the linear
 * channel values; the tolerance search and the blend-line check share one channel distance.
 */
#include "Pixels.h"

#include <algorithm>
#include <cmath>

namespace orvane::testing {

namespace {

// Undoes the sRGB curve for a channel of 0 to 255, giving 0 to 1. Near black the curve is a
// straight line: 10 is 0.039 and is divided by 12.92, while 11 is 0.043 and takes the power.
double linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QRect devicePixels(QRectF points, int scale) {
  // Rounds outwards, so no partly covered pixel is lost: at scale 2, x 10.25 and width 5 span 20.5
  // to 30.5 and become 20 to 31, 11 pixels wide.
  return QRectF(points.x() * scale, points.y() * scale, points.width() * scale, points.height() * scale).toAlignedRect();
}

double relativeLuminance(QColor colour) {
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrastRatio(QColor a, QColor b) {
  const double first = relativeLuminance(a);
  const double second = relativeLuminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter, and the 0.05
  // keeps the divisor above zero for black.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

int channelDistance(QColor a, QColor b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

ColourPixels pixelsNear(const QImage& image, QRect region, QColor colour, int tolerance) {
  return pixelsWhere(image, region, [&](QColor seen) { return channelDistance(seen, colour) <= tolerance; });
}

QColor meanColour(const QImage& image, QRect region) {
  const QRect inside = region.intersected(image.rect());
  double red = 0;
  double green = 0;
  double blue = 0;
  // At least 1, so a region with no pixel in the image gives black instead of a division by zero.
  const double count = std::max(1, inside.width() * inside.height());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      red += qRed(pixel);
      green += qGreen(pixel);
      blue += qBlue(pixel);
    }
  }
  return QColor(static_cast<int>(std::lround(red / count)), static_cast<int>(std::lround(green / count)),
                static_cast<int>(std::lround(blue / count)));
}

QColor colourAround(const QImage& image, QRect bounds, int margin) {
  const QRect outer = bounds.adjusted(-margin, -margin, margin, margin).intersected(image.rect());
  double red = 0;
  double green = 0;
  double blue = 0;
  int count = 0;
  for (int y = outer.top(); y <= outer.bottom(); ++y) {
    for (int x = outer.left(); x <= outer.right(); ++x) {
      if (bounds.contains(x, y)) continue;
      const QRgb pixel = image.pixel(x, y);
      red += qRed(pixel);
      green += qGreen(pixel);
      blue += qBlue(pixel);
      ++count;
    }
  }
  // With no ring pixel left, as with a margin of 0 or bounds that cover the image, the result is
  // an invalid QColor, not black.
  if (count == 0) return {};
  return QColor(static_cast<int>(std::lround(red / count)), static_cast<int>(std::lround(green / count)),
                static_cast<int>(std::lround(blue / count)));
}

int distanceOffBlendLine(const QImage& image, QRect region, QColor background, QColor ink) {
  const QRect inside = region.intersected(image.rect());
  const double br = background.red();
  const double bg = background.green();
  const double bb = background.blue();
  const double dr = ink.red() - br;
  const double dg = ink.green() - bg;
  const double db = ink.blue() - bb;
  // The squared length of the way from background to ink. It is 0 when both are the same colour;
  // every pixel is then compared with the background.
  const double length = dr * dr + dg * dg + db * db;
  int farthest = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Projects the pixel onto the line. From black to ink (200, 200, 200), a pixel (200, 100,
      // 100) gives t = 80000 / 120000 = 0.67, so its blend is (133, 133, 133) and it lies 67 off.
      double t = length > 0 ? ((qRed(pixel) - br) * dr + (qGreen(pixel) - bg) * dg + (qBlue(pixel) - bb) * db) / length : 0;
      // A colour beyond either end is measured against that end, not against a blend that cannot
      // occur.
      t = std::clamp(t, 0.0, 1.0);
      const QColor blend(static_cast<int>(std::lround(br + t * dr)), static_cast<int>(std::lround(bg + t * dg)),
                         static_cast<int>(std::lround(bb + t * db)));
      farthest = std::max(farthest, channelDistance(QColor::fromRgb(pixel), blend));
    }
  }
  return farthest;
}

} // namespace orvane::testing
