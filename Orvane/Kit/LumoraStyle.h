#pragma once

#include "Lumora.h"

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

  Q_PROPERTY(QColor void MEMBER void_ CONSTANT)
  Q_PROPERTY(QColor ground MEMBER ground CONSTANT)
  Q_PROPERTY(QColor ground2 MEMBER ground2 CONSTANT)
  Q_PROPERTY(QColor deep MEMBER deep CONSTANT)
  Q_PROPERTY(QColor lift MEMBER lift CONSTANT)
  Q_PROPERTY(QColor mint MEMBER mint CONSTANT)
  Q_PROPERTY(QColor mintSoft MEMBER mintSoft CONSTANT)
  Q_PROPERTY(QColor mintDeep MEMBER mintDeep CONSTANT)
  Q_PROPERTY(QColor lav MEMBER lav CONSTANT)
  Q_PROPERTY(QColor lavSoft MEMBER lavSoft CONSTANT)
  Q_PROPERTY(QColor peri MEMBER peri CONSTANT)
  Q_PROPERTY(QColor orchid MEMBER orchid CONSTANT)
  Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
  Q_PROPERTY(QColor ink2 MEMBER ink2 CONSTANT)
  Q_PROPERTY(QColor ink3 MEMBER ink3 CONSTANT)
  Q_PROPERTY(QColor ink4 MEMBER ink4 CONSTANT)
  Q_PROPERTY(QColor hair MEMBER hair CONSTANT)
  Q_PROPERTY(QColor hair2 MEMBER hair2 CONSTANT)
  Q_PROPERTY(QColor live MEMBER live CONSTANT)

  Q_PROPERTY(orvane::LumoraEase easeFast MEMBER easeFast CONSTANT)
  Q_PROPERTY(orvane::LumoraEase easeMid MEMBER easeMid CONSTANT)
  Q_PROPERTY(orvane::LumoraEase easeSlow MEMBER easeSlow CONSTANT)

  Q_PROPERTY(QString bodyFamily MEMBER bodyFamily CONSTANT)
  Q_PROPERTY(QString mediumFamily MEMBER mediumFamily CONSTANT)
  Q_PROPERTY(QString displayFamily MEMBER displayFamily CONSTANT)
  Q_PROPERTY(QString labelFamily MEMBER labelFamily CONSTANT)

  Q_PROPERTY(bool forceSolidPanels READ forceSolidPanels NOTIFY forceSolidPanelsChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion CONSTANT)
  Q_PROPERTY(bool reduceTransparency READ reduceTransparency CONSTANT)
  Q_PROPERTY(bool effectsAvailable READ effectsAvailable CONSTANT)
  Q_PROPERTY(QUrl grainTileSource READ grainTileSource CONSTANT)

public:
  ~LumoraStyle() override;

  /// The engine's instance; gives the engine the grain tile's image provider first.
  static LumoraStyle* create(QQmlEngine* engine, QJSEngine* scriptEngine);

  bool forceSolidPanels() const;
  bool reduceMotion() const;
  bool reduceTransparency() const;
  /// False on Qt Quick's software renderer, which draws no shader effects (blur, glow, blend):
  /// the kit then draws its plain look.
  bool effectsAvailable() const;
  /// Where an Image gets a new grain tile, made off the main thread ("image://lumora/grain").
  QUrl grainTileSource() const;

  /// The colour with its opacity multiplied by `factor`.
  Q_INVOKABLE QColor at(const QColor& color, qreal factor) const;
  /// The colour `t` of the way from `from` to `to`.
  Q_INVOKABLE QColor mix(const QColor& from, const QColor& to, qreal t) const;
  /// The text upper-cased, whatever the locale.
  Q_INVOKABLE QString upperCased(const QString& text) const;
  /// A kit font: `family` at `size` points of the layout, whatever the screen's dots per inch,
  /// with `tracking` points between letters.
  Q_INVOKABLE QFont font(const QString& family, qreal size, qreal tracking = 0) const;

  /// Tells every live singleton that Lumora::setForceSolidPanels() was called.
  static void forceSolidPanelsDidChange();

signals:
  void forceSolidPanelsChanged();

private:
  // Only through create(), so that QML never makes one without the provider.
  LumoraStyle();

  const QColor void_ = Lumora::Palette::void_.color();
  const QColor ground = Lumora::Palette::ground.color();
  const QColor ground2 = Lumora::Palette::ground2.color();
  const QColor deep = Lumora::Palette::deep.color();
  const QColor lift = Lumora::Palette::lift.color();
  const QColor mint = Lumora::Palette::mint.color();
  const QColor mintSoft = Lumora::Palette::mintSoft.color();
  const QColor mintDeep = Lumora::Palette::mintDeep.color();
  const QColor lav = Lumora::Palette::lav.color();
  const QColor lavSoft = Lumora::Palette::lavSoft.color();
  const QColor peri = Lumora::Palette::peri.color();
  const QColor orchid = Lumora::Palette::orchid.color();
  const QColor ink = Lumora::Palette::ink.color();
  const QColor ink2 = Lumora::Palette::ink2.color();
  const QColor ink3 = Lumora::Palette::ink3.color();
  const QColor ink4 = Lumora::Palette::ink4.color();
  const QColor hair = Lumora::Palette::hair.color();
  const QColor hair2 = Lumora::Palette::hair2.color();
  const QColor live = Lumora::Palette::live.color();

  const LumoraEase easeFast{Lumora::easeFast.milliseconds, Lumora::curve()};
  const LumoraEase easeMid{Lumora::easeMid.milliseconds, Lumora::curve()};
  const LumoraEase easeSlow{Lumora::easeSlow.milliseconds, Lumora::curve()};

  const QString bodyFamily = QString::fromUtf8(Lumora::Fonts::body.data(), qsizetype(Lumora::Fonts::body.size()));
  const QString mediumFamily = QString::fromUtf8(Lumora::Fonts::medium.data(), qsizetype(Lumora::Fonts::medium.size()));
  const QString displayFamily = QString::fromUtf8(Lumora::Fonts::display.data(), qsizetype(Lumora::Fonts::display.size()));
  const QString labelFamily = QString::fromUtf8(Lumora::Fonts::label.data(), qsizetype(Lumora::Fonts::label.size()));
};

} // namespace orvane
