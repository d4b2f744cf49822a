/*
 * Holds colour arithmetic, the shared easing curve and a process-wide switch for solid panels. The
 * colour functions return new values and touch no state. The switch goes from off to on and is
 * never reset here.
 */
#include "Kit/Lumora.h"

#include "Kit/LumoraStyle.h"

#include <QPointF>

#include <algorithm>

namespace orvane::Lumora {

namespace {

bool isForcingSolidPanels = false;

} // namespace

QColor Swatch::color() const {
  QColor result = QColor::fromRgb(red, green, blue);
  result.setAlphaF(static_cast<float>(opacity));
  return result;
}

QEasingCurve curve() {
  QEasingCurve bezier(QEasingCurve::BezierSpline);
  bezier.addCubicBezierSegment(QPointF(0.22, 0.61), QPointF(0.36, 1.0), QPointF(1.0, 1.0));
  return bezier;
}

QColor at(const QColor& color, double factor) {
  QColor result = color;
  // Scales the alpha already there: 0.5 with a factor of 0.5 gives 0.25.
  result.setAlphaF(static_cast<float>(std::clamp(color.alphaF() * factor, 0.0, 1.0)));
  return result;
}

QColor mix(const QColor& from, const QColor& to, double t) {
  // The ends come back unchanged, so a finished animation shows the table colour exactly.
  if (t <= 0.0) return from;
  if (t >= 1.0) return to;
  const QColor a = from.toRgb();
  const QColor b = to.toRgb();
  const double alpha = a.alphaF() + (b.alphaF() - a.alphaF()) * t;
  // Two fully transparent ends would otherwise divide by zero below.
  if (alpha <= 0.0) return QColor(Qt::transparent);
  const auto channel = [&](double x, double y) {
    // Channels are weighted by alpha, so a transparent end adds no tint: opaque red halfway to
    // Qt::transparent gives 0.5 / 0.5 = 1.0, still pure red at half opacity rather than a darker
    // one.
    const double premultiplied = x * a.alphaF() + (y * b.alphaF() - x * a.alphaF()) * t;
    return static_cast<float>(std::clamp(premultiplied / alpha, 0.0, 1.0));
  };
  return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()), channel(a.blueF(), b.blueF()),
                          static_cast<float>(alpha));
}

QString upperCased(const QString& text) {
  // QString's case mapping is Unicode's full one and takes no locale.
  return text.toUpper();
}

bool forceSolidPanels() {
  return isForcingSolidPanels;
}

void setForceSolidPanels() {
  if (isForcingSolidPanels) return;
  // Set before the notification, so that code reading the switch in response sees the new value.
  isForcingSolidPanels = true;
  LumoraStyle::forceSolidPanelsDidChange();
}

} // namespace orvane::Lumora
