#include "Kit/LumoraStyle.h"

#include "Kit/GlowProfile.h"
#include "Kit/GrainTile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace orvane {

namespace {

// The singletons alive now, one per QML engine; only touched on the main thread.
std::vector<LumoraStyle*>& liveStyles() {
  static std::vector<LumoraStyle*> styles;
  return styles;
}

// The dots per inch QFont turns point sizes into pixels with.
qreal fontDotsPerInch() {
  if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return 96.0;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return qRound(screen->logicalDotsPerInchY());
  return 96.0;
}

} // namespace

LumoraStyle::LumoraStyle() {
  liveStyles().push_back(this);
}

LumoraStyle::~LumoraStyle() {
  auto& styles = liveStyles();
  styles.erase(std::remove(styles.begin(), styles.end(), this), styles.end());
}

LumoraStyle* LumoraStyle::create(QQmlEngine* engine, QJSEngine* /*scriptEngine*/) {
  // Every engine that reads the kit gets the provider, however the module was loaded.
  if (engine->imageProvider(QStringLiteral("lumora")) == nullptr) {
    engine->addImageProvider(QStringLiteral("lumora"), new Lumora::GrainTileProvider);
  }
  if (engine->imageProvider(QStringLiteral("lumoraglow")) == nullptr) {
    engine->addImageProvider(QStringLiteral("lumoraglow"), new Lumora::GlowProfile::Provider);
  }
  return new LumoraStyle;
}

bool LumoraStyle::forceSolidPanels() const {
  return Lumora::forceSolidPanels();
}

bool LumoraStyle::reduceMotion() const {
  return Lumora::reduceMotion();
}

bool LumoraStyle::reduceTransparency() const {
  return Lumora::reduceTransparency();
}

bool LumoraStyle::effectsAvailable() const {
  return Lumora::effectsAvailable();
}

QUrl LumoraStyle::grainTileSource() const {
  return QUrl(QStringLiteral("image://lumora/grain"));
}

QUrl LumoraStyle::glowProfileSource() const {
  return QUrl(QStringLiteral("image://lumoraglow/profile"));
}

bool LumoraStyle::rendersSlowly() const {
  return Lumora::rendersSlowly();
}

bool LumoraStyle::hasPinnedDrift() const {
  return Lumora::pinnedDrift().has_value();
}

qreal LumoraStyle::pinnedDrift() const {
  return Lumora::pinnedDrift().value_or(0.0);
}

QColor LumoraStyle::at(const QColor& color, qreal factor) const {
  return Lumora::at(color, factor);
}

QColor LumoraStyle::mix(const QColor& from, const QColor& to, qreal t) const {
  return Lumora::mix(from, to, t);
}

QString LumoraStyle::upperCased(const QString& text) const {
  return Lumora::upperCased(text);
}

QFont LumoraStyle::font(const QString& family, qreal size, qreal tracking) const {
  QFont result(family);
  // Layout points are device-independent pixels; QFont's points follow the screen's dots per
  // inch, so convert to keep the size fixed.
  result.setPointSizeF(std::max<qreal>(size, 0.1) * 72.0 / fontDotsPerInch());
  result.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  result.setKerning(true);
  // Text drawn from the glyph cache (not from distance fields) stays grey-scale too.
  result.setStyleStrategy(QFont::NoSubpixelAntialias);
  return result;
}

void LumoraStyle::chooseReduceMotion(bool isOn) const { Lumora::chooseReduceMotion(isOn); }

void LumoraStyle::chooseReduceTransparency(bool isOn) const { Lumora::chooseReduceTransparency(isOn); }

QString LumoraStyle::styledRun(const QString& text, const QColor& color) const {
  if (text.isEmpty()) return {};
  // The colour as QML writes one: #rrggbb, or #aarrggbb when it is not opaque.
  const QString name = color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
  return QStringLiteral("<font color=\"") + name + QStringLiteral("\">") + text.toHtmlEscaped() +
         QStringLiteral("</font>");
}

void LumoraStyle::forceSolidPanelsDidChange() {
  for (LumoraStyle* style : liveStyles()) emit style->forceSolidPanelsChanged();
}

void LumoraStyle::desktopLookDidChange() {
  for (LumoraStyle* style : liveStyles()) emit style->desktopLookChanged();
}

} // namespace orvane
