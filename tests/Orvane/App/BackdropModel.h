#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

namespace orvane::testing {

/// The window's backdrop as its recipe draws it, worked out here from the recipe alone so that
/// the picture on screen can be held against it: the corner-to-corner gradient of `ground2`,
/// `ground` and `void`; the four glows (each a disc with a radial gradient, blurred by a
/// Gaussian whose deviation is 0.14 × its diameter, summed here by brute force, and screen-blended);
/// the vignette. The grain is left out: overlaid on average it changes nothing. `point` and `area`
/// in points; `drift` from -1 (each glow at −travel) to 1.
QColor backdropModel(QPointF point, QSizeF area, double drift);

} // namespace orvane::testing
