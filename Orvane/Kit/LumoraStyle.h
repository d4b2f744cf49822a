#pragma once

#include "Kit/Lumora.h"

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace orvane {

/// One of the kit's easings as QML sees it: `NumberAnimation { duration: Lumora.easeMid.duration;
/// easing: Lumora.easeMid.curve }`.
class LumoraEase {
  Q_GADGET
  QML_VALUE_TYPE(lumoraEase)
  Q_PROPERTY(int duration MEMBER duration CONSTANT)
  Q_PROPERTY(QEasingCurve curve MEMBER curve CONSTANT)

public:
  int duration = 0;
  QEasingCurve curve;
};

/// The `Lumora` singleton of the QML module: the palette tokens, the easings, the font names and
/// the look switches of Lumora.h, and the few helpers the controls share. It owns no values of
/// its own.
class LumoraStyle : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(Lumora)
  QML_SINGLETON

  // `Lumora.mint` and the other palette tokens, each read from the one table of Palette.h.
#define LUMORA_QML_COLOUR(cppName, qmlName, red, green, blue, opacity) Q_PROPERTY(QColor qmlName READ cppName CONSTANT)
  LUMORA_PALETTE(LUMORA_QML_COLOUR)
#undef LUMORA_QML_COLOUR

  Q_PROPERTY(orvane::LumoraEase easeFast MEMBER easeFast CONSTANT)
  Q_PROPERTY(orvane::LumoraEase easeMid MEMBER easeMid CONSTANT)
  Q_PROPERTY(orvane::LumoraEase easeSlow MEMBER easeSlow CONSTANT)

  Q_PROPERTY(QString bodyFamily MEMBER bodyFamily CONSTANT)
  Q_PROPERTY(QString mediumFamily MEMBER mediumFamily CONSTANT)
  Q_PROPERTY(QString displayFamily MEMBER displayFamily CONSTANT)
  Q_PROPERTY(QString labelFamily MEMBER labelFamily CONSTANT)

  Q_PROPERTY(bool forceSolidPanels READ forceSolidPanels NOTIFY forceSolidPanelsChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY desktopLookChanged)
  Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY desktopLookChanged)
  Q_PROPERTY(bool effectsAvailable READ effectsAvailable CONSTANT)
  Q_PROPERTY(QUrl grainTileSource READ grainTileSource CONSTANT)
  Q_PROPERTY(QUrl glowProfileSource READ glowProfileSource CONSTANT)
  Q_PROPERTY(bool rendersSlowly READ rendersSlowly CONSTANT)
  Q_PROPERTY(bool hasPinnedDrift READ hasPinnedDrift CONSTANT)
  Q_PROPERTY(qreal pinnedDrift READ pinnedDrift CONSTANT)

public:
  ~LumoraStyle() override;

#define LUMORA_COLOUR_GETTER(cppName, qmlName, red, green, blue, opacity)                                               \
  QColor cppName() const { return Lumora::Palette::cppName.color(); }
  LUMORA_PALETTE(LUMORA_COLOUR_GETTER)
#undef LUMORA_COLOUR_GETTER

  /// The engine's instance; gives the engine the grain tile's and the glow table's image providers
  /// first.
  static LumoraStyle* create(QQmlEngine* engine, QJSEngine* scriptEngine);

  bool forceSolidPanels() const;
  bool reduceMotion() const;
  bool reduceTransparency() const;
  /// False on Qt Quick's software renderer, which draws no shader effects (blur, glow, blend):
  /// the kit then draws its plain look.
  bool effectsAvailable() const;
  /// Where an Image gets a new grain tile, made off the main thread ("image://lumora/grain").
  QUrl grainTileSource() const;
  /// Where an Image gets the blurred glow's table ("image://lumoraglow/profile", GlowProfile.h).
  QUrl glowProfileSource() const;
  /// Lumora::rendersSlowly(): the backdrop drifts in steps.
  bool rendersSlowly() const;
  /// Whether ORVANE_DRIFT_PHASE pins the drift, and where (0 when it does not).
  bool hasPinnedDrift() const;
  qreal pinnedDrift() const;

  /// The colour with its opacity multiplied by `factor`.
  Q_INVOKABLE QColor at(const QColor& color, qreal factor) const;
  /// The colour `t` of the way from `from` to `to`.
  Q_INVOKABLE QColor mix(const QColor& from, const QColor& to, qreal t) const;
  /// The text upper-cased, whatever the locale.
  Q_INVOKABLE QString upperCased(const QString& text) const;
  /// A kit font: `family` at `size` points of the layout, whatever the screen's dots per inch,
  /// with `tracking` points between letters.
  Q_INVOKABLE QFont font(const QString& family, qreal size, qreal tracking = 0) const;
  /// Turns Reduce Motion on or off for the rest of this run (Lumora::chooseReduceMotion()).
  Q_INVOKABLE void chooseReduceMotion(bool isOn) const;
  /// Turns Reduce Transparency on or off for the rest of this run.
  Q_INVOKABLE void chooseReduceTransparency(bool isOn) const;
  /// One piece of a line of styled text (Text.StyledText): `text` with its markup characters
  /// escaped, in `color`; "" for an empty text.
  Q_INVOKABLE QString styledRun(const QString& text, const QColor& color) const;

  /// Tells every live singleton that Lumora::setForceSolidPanels() was called.
  static void forceSolidPanelsDidChange();
  /// Tells every live singleton that Reduce Motion or Reduce Transparency changed: the desktop
  /// answered or the user chose.
  static void desktopLookDidChange();

signals:
  void forceSolidPanelsChanged();
  void desktopLookChanged();

private:
  // Only through create(), so that QML never makes one without the provider.
  LumoraStyle();

  const LumoraEase easeFast{Lumora::easeFast.milliseconds, Lumora::curve()};
  const LumoraEase easeMid{Lumora::easeMid.milliseconds, Lumora::curve()};
  const LumoraEase easeSlow{Lumora::easeSlow.milliseconds, Lumora::curve()};

  const QString bodyFamily = QString::fromUtf8(Lumora::Fonts::body.data(), qsizetype(Lumora::Fonts::body.size()));
  const QString mediumFamily = QString::fromUtf8(Lumora::Fonts::medium.data(), qsizetype(Lumora::Fonts::medium.size()));
  const QString displayFamily = QString::fromUtf8(Lumora::Fonts::display.data(), qsizetype(Lumora::Fonts::display.size()));
  const QString labelFamily = QString::fromUtf8(Lumora::Fonts::label.data(), qsizetype(Lumora::Fonts::label.size()));
};

} // namespace orvane
