#pragma once

#include <QImage>
#include <QQuickImageProvider>

// The backdrop's glows in closed form. Every glow is the same recipe scaled to its diameter d: a
// disc of radius d/2 whose opacity falls from 0.55 at the centre through 0.16 at d/4 to 0 at the
// rim, blurred with a Gaussian of standard deviation 0.14 × d. Measured in diameters, the blurred
// glow is one function of the distance from the centre, so the shaders look it up in one small
// table instead of blurring pixels.
namespace orvane::Lumora::GlowProfile {

/// The blur of a glow, in diameters.
inline constexpr double blurOfDiameter = 0.14;
/// The table's reach from the centre, in diameters: past it a blurred glow is below 1/65535.
inline constexpr double reachOfDiameter = 1.25;
/// The largest extra blur the table holds, in diameters (the frosted glass blurs the backdrop).
inline constexpr double mostExtraBlurOfDiameter = 0.16;
/// The table's size: columns along the distance, rows along the extra blur.
inline constexpr int columns = 256;
inline constexpr int rows = 9;
/// Opacities are stored divided by this, so that the glow's highest opacity fits.
inline constexpr double opacityScale = 0.6;

/// The glow's opacity before the blur at `distance` diameters from its centre.
double unblurredOpacity(double distance);

/// The blurred glow's opacity at `distance` diameters from its centre, with `extraBlur` more
/// diameters of blur (standard deviation) on top of the glow's own; 0 to 0.55.
double blurredOpacity(double distance, double extraBlur = 0);

/// The table the shaders read: column c holds the distance c × reach / (columns − 1), row r the
/// extra blur r × most / (rows − 1); each pixel the opacity / opacityScale in 16 bits, high byte
/// in red and low byte in green: the value is red × 65280/65535 + green × 255/65535 (both read from
/// 0 to 1), a sum the texture's linear filtering interpolates exactly.
QImage table();

/// Serves "image://lumoraglow/profile": the table above.
class Provider : public QQuickImageProvider {
public:
  Provider();
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace orvane::Lumora::GlowProfile
