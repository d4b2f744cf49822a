#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string_view>

// The Lumora visual kit: the one home of the palette, the easing curves, the font names and the
// process-wide look switches. QML reads the same values through the `Lumora` singleton
// (LumoraStyle.h); the screens, the preview and the tests read them here.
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
// `void` is a C++ keyword; QML spells this token `Lumora.void`.
inline constexpr Swatch void_{10, 0, 24};
inline constexpr Swatch ground{18, 0, 42};
inline constexpr Swatch ground2{26, 5, 56};
inline constexpr Swatch deep{42, 11, 88};
inline constexpr Swatch lift{78, 26, 143};
inline constexpr Swatch mint{90, 224, 168};
inline constexpr Swatch mintSoft{157, 240, 200};
inline constexpr Swatch mintDeep{47, 181, 133};
inline constexpr Swatch lav{183, 155, 240};
inline constexpr Swatch lavSoft{214, 198, 250};
inline constexpr Swatch peri{122, 91, 224};
inline constexpr Swatch orchid{180, 91, 208};
inline constexpr Swatch ink{242, 236, 250};
inline constexpr Swatch ink2{216, 205, 238};
inline constexpr Swatch ink3{168, 150, 196};
inline constexpr Swatch ink4{110, 92, 140};
inline constexpr Swatch hair{242, 236, 250, 0.10};
inline constexpr Swatch hair2{242, 236, 250, 0.18};
inline constexpr Swatch live{255, 91, 122};
} // namespace Palette

struct PaletteEntry {
  std::string_view name;
  Swatch swatch;
};

/// Every palette token under its QML name, in palette order.
inline constexpr std::array<PaletteEntry, 19> palette{{
    {"void", Palette::void_},       {"ground", Palette::ground},     {"ground2", Palette::ground2},
    {"deep", Palette::deep},        {"lift", Palette::lift},         {"mint", Palette::mint},
    {"mintSoft", Palette::mintSoft}, {"mintDeep", Palette::mintDeep}, {"lav", Palette::lav},
    {"lavSoft", Palette::lavSoft},  {"peri", Palette::peri},         {"orchid", Palette::orchid},
    {"ink", Palette::ink},          {"ink2", Palette::ink2},         {"ink3", Palette::ink3},
    {"ink4", Palette::ink4},        {"hair", Palette::hair},         {"hair2", Palette::hair2},
    {"live", Palette::live},
}};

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

/// The desktop's Reduce Motion setting, read once per process: ORVANE_REDUCE_MOTION set to "1"
/// or "0" decides; otherwise GNOME's org.gnome.desktop.interface enable-animations (false means
/// reduce); false when neither says.
bool reduceMotion();

/// The desktop's Reduce Transparency setting, read once per process: ORVANE_REDUCE_TRANSPARENCY
/// set to "1" or "0" decides; otherwise GNOME's org.gnome.desktop.a11y.interface high-contrast;
/// false when neither says.
bool reduceTransparency();

/// True when Qt Quick will draw shader effects (blur, glow, blend modes): its renderer is not the
/// software one and, for OpenGL, a context can be made. Without them the kit draws its plain
/// look. Decided once per process, at the first call made while a QGuiApplication exists;
/// false before.
bool effectsAvailable();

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
