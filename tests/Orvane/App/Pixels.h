#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>

namespace orvane::testing {

/// A rectangle given in points, in device pixels at `scale` pixels per point.
QRect devicePixels(QRectF points, int scale);

/// The WCAG relative luminance of an sRGB colour (0 black to 1 white).
double relativeLuminance(QColor colour);
/// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(QColor a, QColor b);

/// The largest difference of one channel between the two colours.
int channelDistance(QColor a, QColor b);

/// The pixels of `region` that lie within `tolerance` (on every channel) of `colour`.
struct ColourPixels {
  int count = 0;
  QRect bounds; ///< the smallest rectangle around them; empty when there are none
};
ColourPixels pixelsNear(const QImage& image, QRect region, QColor colour, int tolerance);

/// The pixels of `region` that `isWanted` picks, as `pixelsNear` counts them.
template <typename Predicate>
ColourPixels pixelsWhere(const QImage& image, QRect region, Predicate isWanted) {
  ColourPixels found;
  const QRect inside = region.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (!isWanted(QColor::fromRgb(line[x]))) continue;
      ++found.count;
      found.bounds = found.bounds.isEmpty() ? QRect(x, y, 1, 1) : found.bounds.united(QRect(x, y, 1, 1));
    }
  }
  return found;
}

/// The mean colour of the pixels of `region`.
QColor meanColour(const QImage& image, QRect region);

/// The mean colour of the ring `margin` pixels wide just outside `bounds`: what lies around a text.
QColor colourAround(const QImage& image, QRect bounds, int margin);

/// How far, at most, a pixel of `region` lies off the line of blends between `background` and
/// `ink` (the largest channel distance to the nearest blend). Grey-scale anti-aliased text of
/// that ink on that background stays near the line; sub-pixel anti-aliasing paints coloured
/// fringes far off it.
int distanceOffBlendLine(const QImage& image, QRect region, QColor background, QColor ink);

/// The rows of `region` (device pixels, top to bottom) that hold at least one pixel `isWanted`
/// picks, gathered into bands of consecutive rows.
template <typename Predicate>
QList<QRect> bandsWhere(const QImage& image, QRect region, Predicate isWanted) {
  QList<QRect> bands;
  const QRect inside = region.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const ColourPixels row = pixelsWhere(image, QRect(inside.left(), y, inside.width(), 1), isWanted);
    if (row.count == 0) continue;
    if (!bands.isEmpty() && bands.last().bottom() == y - 1) {
      bands.last() = bands.last().united(row.bounds);
    } else {
      bands.append(row.bounds);
    }
  }
  return bands;
}

} // namespace orvane::testing
