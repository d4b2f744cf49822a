#pragma once

#include "Kit/Palette.h"

#include <QByteArray>
#include <QColor>
#include <QEasingCurve>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The Lumora visual kit: the palette (written once, in Palette.h), the easing curves, the font
// names and the process-wide look switches. QML reads the same values through the `Lumora`
// singleton (LumoraStyle.h); the screens, the preview and the tests read them here.
namespace orvane::Lumora {

/// An sRGB colour as 8-bit channels and an opacity from 0 to 1.
struct Swatch {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  double opacity = 1.0;

  /// The colour with each channel stored as value/255 and the opacity as alpha.
  QColor color() const;
};

namespace Palette {
#define LUMORA_SWATCH(cppName, qmlName, red, green, blue, opacity)                                                     \
  inline constexpr Swatch cppName{red, green, blue, opacity};
LUMORA_PALETTE(LUMORA_SWATCH)
#undef LUMORA_SWATCH
} // namespace Palette

struct PaletteEntry {
  std::string_view name;
  Swatch swatch;
};

/// Every palette token under its QML name, in palette order.
inline constexpr auto palette = std::to_array<PaletteEntry>({
#define LUMORA_ENTRY(cppName, qmlName, red, green, blue, opacity) {#qmlName, Palette::cppName},
    LUMORA_PALETTE(LUMORA_ENTRY)
#undef LUMORA_ENTRY
});

/// One of the kit's timed animations: the shared curve over its own duration.
struct Ease {
  int milliseconds = 0;
};

inline constexpr Ease easeFast{240};
inline constexpr Ease easeMid{520};
inline constexpr Ease easeSlow{900};

/// The cubic Bézier timing curve with control points (0.22, 0.61) and (0.36, 1.0) that all
/// three easings share.
QEasingCurve curve();

namespace Fonts {
inline constexpr std::string_view body = "SpaceGroteskLumoraBody";
inline constexpr std::string_view medium = "SpaceGroteskLumoraMedium";
inline constexpr std::string_view display = "ArchivoLumoraDisplay";
inline constexpr std::string_view label = "ArchivoLumoraLabel";
} // namespace Fonts

/// The colour with its opacity multiplied by `factor` ("mint at 0.14").
QColor at(const QColor& color, double factor);

/// The colour `t` of the way from `from` to `to` (0 gives `from`, 1 gives `to`), mixed with
/// premultiplied alpha so that fading from clear keeps the hue of `to`.
QColor mix(const QColor& from, const QColor& to, double t);

/// The text upper-cased with Unicode's full mapping, whatever the locale ("straße" → "STRASSE").
QString upperCased(const QString& text);

/// True once the design preview asked every glass panel to draw its solid fallback; false at
/// start. Main thread only.
bool forceSolidPanels();

/// Switches every glass panel to its solid fallback for the rest of the process. The kit's
/// QML singletons that already exist follow at once.
void setForceSolidPanels();

/// The desktop's Reduce Motion setting as the kit honours it: the choice made for this run with
/// chooseReduceMotion() first; then ORVANE_REDUCE_MOTION set to "1" or "0" (read once per
/// process); otherwise what the desktop said through setDesktopLook(); off while it has said
/// nothing. Main thread only.
bool reduceMotion();

/// The desktop's Reduce Transparency setting, decided the same way by chooseReduceTransparency(),
/// ORVANE_REDUCE_TRANSPARENCY and the desktop's answer. Main thread only.
bool reduceTransparency();

/// True when an override variable leaves one of the two settings to the desktop, so that its
/// answer is worth asking for.
bool needsDesktopLook();

/// What the desktop says of the two settings (no value: it says nothing). The kit's QML
/// singletons that already exist follow at once. Main thread only.
void setDesktopLook(std::optional<bool> reducesMotion, std::optional<bool> reducesTransparency);

/// Turns Reduce Motion on or off for the rest of this run, over the override variable and the
/// desktop alike: the user's own choice, for desktops that have no such setting. The kit's QML
/// singletons follow at once. Main thread only.
void chooseReduceMotion(bool isOn);

/// Turns Reduce Transparency on or off for the rest of this run, as chooseReduceMotion() does.
void chooseReduceTransparency(bool isOn);

/// True when Qt Quick will draw shader effects (blur, glow, blend modes): its renderer is not the
/// software one and, for OpenGL, a context can be made. Without them the kit draws its plain
/// look. Decided once per process, at the first call made while a QGuiApplication exists;
/// false before.
bool effectsAvailable();

/// True when frames are drawn by the processor (Qt Quick's software renderer, or OpenGL from a
/// software rasteriser such as Mesa's llvmpipe): the backdrop then drifts in steps, redrawn every
/// second and a half, instead of gliding every frame. Decided with effectsAvailable().
bool rendersSlowly();

/// True when an OpenGL renderer of that name (GL_RENDERER) draws on the processor.
bool isSoftwareRasteriser(const QByteArray& rendererName);

/// The drift pinned by ORVANE_DRIFT_PHASE (a number from -1, each glow at −travel, to 1, at
/// +travel; clamped), so that a picture can be taken at any phase; none when the variable is
/// unset or not a number. Read once per process.
std::optional<double> pinnedDrift();

/// Makes Qt Quick draw every text of the process with grey-scale anti-aliasing, never with
/// sub-pixel colour fringes, whatever the screen reports, unless QSG_DISTANCEFIELD_ANTIALIASING
/// already says how. Call before the QGuiApplication is made.
void useGreyscaleText();

/// Registers every font file of the app's "Fonts" resource folder (see fontsFolder) for this
/// process. Does nothing without a QGuiApplication or without the folder; never fails visibly.
void registerFonts();

/// Registers the files of `folder` whose extension, lower-cased, is "ttf", in listing order,
/// skipping those that fail. Returns the paths that registered; empty when the folder is
/// missing or unreadable, or when no QGuiApplication exists.
QStringList registerFonts(const QString& folder);

/// The app's "Fonts" resource folder for an executable in `executableFolder`: "Fonts" beside
/// the executable (the build tree and a relocatable bundle), else "../share/orvane/Fonts" (an
/// installed tree). Empty when neither exists.
QString fontsFolder(const QString& executableFolder);

} // namespace orvane::Lumora
