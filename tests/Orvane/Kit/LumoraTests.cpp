/*
 * Checks the kit's C++ side against literal expected values and, for much of it, checks that the
 * QML-facing style object gives the same answers. One style object, created before the first test,
 * serves the whole run, and the desktop's answer, the user's choices and the solid-panel switch
 * are kept between tests. Declaration order therefore matters: the desktop test puts its answers
 * back to unknown, the test of the user's choices follows it, and the switch that cannot be turned
 * back comes last. Pure functions are driven by data tables, while stateful ones are followed
 * through change signals. Tracing is switched on first, so that a later test can read the trace
 * lines from standard error.
 */
#include "Kit/Accessibility.h"
#include "Kit/GrainTile.h"
#include "Kit/Lumora.h"
#include "Kit/LumoraStyle.h"

#include <QDir>
#include <QLocale>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>

using namespace orvane;

// Test data columns store their values as meta-types, so the optional must be declared as one
// before addColumn and QFETCH can carry it. It lets a row tell "off" from "no answer".
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// What `work` writes to standard error, read back from a temporary file.
template <typename Work> QByteArray standardErrorOf(Work work) {
  // Redirection happens at the file descriptor, so it catches text however the code writes it.
  // What `work` returns is dropped; a caller that needs a result lets the callable store it
  // through a captured reference.
  QTemporaryFile capture;
  // Without a file `work` is not run at all. The trace test then finds its tile still null and
  // fails there, before it looks at the text.
  if (!capture.open()) return "cannot capture";
  // Text already buffered must go to the real standard error now, or it would land in the capture.
  std::fflush(stderr);
  // This copy keeps the real standard error open while its number points at the file. It is the
  // only way back, and it is closed once the number has been restored.
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(capture.handle(), STDERR_FILENO);
  work();
  // Flushed while the number still points at the file; later, the buffered part of the output
  // would go to the real standard error and be missing from the result.
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  // The duplicated descriptor shares its file position with `capture`, so the writes have left it
  // at the end. Reading has to start again from 0.
  capture.seek(0);
  return capture.readAll();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of the same name. Moving a declaration can break the tests that
// depend on process-wide state.
class LumoraTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();

  void palette_data();
  void palette();
  void paletteHasEveryTokenOnce();
  void easings_data();
  void easings();
  void curveIsTheSharedBezier();
  void fontNames();
  void at_data();
  void at();
  void mix_data();
  void mix();
  void upperCasedIgnoresTheLocale_data();
  void upperCasedIgnoresTheLocale();

  void styledRunEscapesAndColours_data();
  void styledRunEscapesAndColours();

  void overrideValues_data();
  void overrideValues();
  void overrideWinsWithoutAskingTheDesktop();
  void desktopDecidesWithoutOverride_data();
  void desktopDecidesWithoutOverride();
  void desktopAnswerReachesQmlOnce();
  void runChoiceComesBeforeOverrideAndDesktop_data();
  void runChoiceComesBeforeOverrideAndDesktop();
  // Last of the settings tests: a choice lasts for the rest of the process.
  void choiceForThisRunReachesQmlAndOutlivesTheDesktop();

  void noEffectsOrFontsWithoutAGuiApplication();
  void softwareRasterisersByName_data();
  void softwareRasterisersByName();

  void grainTileIsGreyUniformNoise();
  void grainTilesDiffer();
  void grainTileWritesItsTracePoints();

  void forceSolidPanelsSwitchesOnceForGood();

private:
  QQmlEngine engine_;
  // Owned by engine_ through its QObject parent, so it must not be deleted here. Every test sees
  // the same object with whatever state earlier tests left.
  LumoraStyle* style_ = nullptr;
};

void LumoraTests::initTestCase() {
  // Before the first trace point of the process, which fixes the switch for good.
  qputenv("ORVANE_TRACE", "1");
  // The factory is called directly rather than by the engine on a QML import, so nothing else in
  // this suite would take the object over. Setting the parent ties its lifetime to engine_.
  style_ = LumoraStyle::create(&engine_, &engine_);
  style_->setParent(&engine_);
}

// The numbers are written out instead of being read from the palette, so an accidental change to a
// token fails here. A token's name doubles as the name of the style object's property, so a new
// row needs both.
void LumoraTests::palette_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("red");
  QTest::addColumn<int>("green");
  QTest::addColumn<int>("blue");
  QTest::addColumn<double>("opacity");

  QTest::newRow("void") << "void" << 10 << 0 << 24 << 1.0;
  QTest::newRow("ground") << "ground" << 18 << 0 << 42 << 1.0;
  QTest::newRow("ground2") << "ground2" << 26 << 5 << 56 << 1.0;
  QTest::newRow("deep") << "deep" << 42 << 11 << 88 << 1.0;
  QTest::newRow("lift") << "lift" << 78 << 26 << 143 << 1.0;
  QTest::newRow("mint") << "mint" << 90 << 224 << 168 << 1.0;
  QTest::newRow("mintSoft") << "mintSoft" << 157 << 240 << 200 << 1.0;
  QTest::newRow("mintDeep") << "mintDeep" << 47 << 181 << 133 << 1.0;
  QTest::newRow("lav") << "lav" << 183 << 155 << 240 << 1.0;
  QTest::newRow("lavSoft") << "lavSoft" << 214 << 198 << 250 << 1.0;
  QTest::newRow("peri") << "peri" << 122 << 91 << 224 << 1.0;
  QTest::newRow("orchid") << "orchid" << 180 << 91 << 208 << 1.0;
  QTest::newRow("ink") << "ink" << 242 << 236 << 250 << 1.0;
  QTest::newRow("ink2") << "ink2" << 216 << 205 << 238 << 1.0;
  QTest::newRow("ink3") << "ink3" << 168 << 150 << 196 << 1.0;
  QTest::newRow("ink4") << "ink4" << 110 << 92 << 140 << 1.0;
  // The two hair tokens share ink's channels, 242, 236 and 250, and differ from it in opacity
  // alone.
  QTest::newRow("hair is ink at 10 %") << "hair" << 242 << 236 << 250 << 0.10;
  QTest::newRow("hair2 is ink at 18 %") << "hair2" << 242 << 236 << 250 << 0.18;
  QTest::newRow("live") << "live" << 255 << 91 << 122 << 1.0;
}

void LumoraTests::palette() {
  QFETCH(QString, name);
  QFETCH(int, red);
  QFETCH(int, green);
  QFETCH(int, blue);
  QFETCH(double, opacity);

  const auto entry = std::find_if(Lumora::palette.begin(), Lumora::palette.end(),
                                  [&](const Lumora::PaletteEntry& candidate) { return candidate.name == name.toStdString(); });
  // QVERIFY leaves the test on failure, which keeps the lines below from dereferencing the end
  // iterator when a name is missing.
  QVERIFY(entry != Lumora::palette.end());
  QCOMPARE(int(entry->swatch.red), red);
  QCOMPARE(int(entry->swatch.green), green);
  QCOMPARE(int(entry->swatch.blue), blue);
  QCOMPARE(entry->swatch.opacity, opacity);

  const QColor color = entry->swatch.color();
  // QColor's equality also compares the spec, so the colour has to be plain RGB for the later
  // comparison with the QML value to mean the same channels.
  QCOMPARE(color.spec(), QColor::Rgb);
  QCOMPARE(color.red(), red);
  QCOMPARE(color.green(), green);
  QCOMPARE(color.blue(), blue);
  // QColor keeps alpha in 16 bits, so 0.10 cannot come back exactly. One step, 1/65535, is the
  // allowance.
  QVERIFY(qAbs(color.alphaF() - opacity) < 1.0 / 65535);

  // QML reads the very same colour.
  QCOMPARE(style_->property(name.toUtf8().constData()).value<QColor>(), color);
}

void LumoraTests::paletteHasEveryTokenOnce() {
  std::set<std::string_view> names;
  // The set merges equal names, so the size below counts distinct ones. The 19 matches the rows of
  // palette_data, and a new token changes both.
  for (const Lumora::PaletteEntry& entry : Lumora::palette) names.insert(entry.name);
  QCOMPARE(names.size(), std::size_t(19));
}

void LumoraTests::easings_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<int>("milliseconds");
  QTest::addColumn<int>("cppMilliseconds");

  // Each row carries the duration twice, as a literal and as the C++ constant, and the test adds
  // the QML property as a third. All three must agree, which catches a change made on one side
  // only.
  QTest::newRow("easeFast") << QByteArray("easeFast") << 240 << Lumora::easeFast.milliseconds;
  QTest::newRow("easeMid") << QByteArray("easeMid") << 520 << Lumora::easeMid.milliseconds;
  QTest::newRow("easeSlow") << QByteArray("easeSlow") << 900 << Lumora::easeSlow.milliseconds;
}

void LumoraTests::easings() {
  QFETCH(QByteArray, name);
  QFETCH(int, milliseconds);
  QFETCH(int, cppMilliseconds);

  QCOMPARE(cppMilliseconds, milliseconds);
  const auto ease = style_->property(name.constData()).value<LumoraEase>();
  QCOMPARE(ease.duration, milliseconds);
  // The eases differ in duration but share one curve.
  QCOMPARE(ease.curve, Lumora::curve());
}

void LumoraTests::curveIsTheSharedBezier() {
  const QEasingCurve curve = Lumora::curve();
  QCOMPARE(curve.type(), QEasingCurve::BezierSpline);
  const QList<QPointF> points = curve.toCubicSpline();
  // toCubicSpline leaves out the starting point (0, 0). The three points are the two control
  // points and the end, as in the CSS notation cubic-bezier(0.22, 0.61, 0.36, 1).
  QCOMPARE(points, (QList<QPointF>{{0.22, 0.61}, {0.36, 1.0}, {1.0, 1.0}}));
  QCOMPARE(curve.valueForProgress(0.0), 0.0);
  QCOMPARE(curve.valueForProgress(1.0), 1.0);
  // A fast start: most of the way is covered in the first half.
  QVERIFY(curve.valueForProgress(0.5) > 0.85);
}

void LumoraTests::fontNames() {
  // The names are pinned on both sides, since a family name that matches no font makes Qt fall
  // back to another one without failing.
  QCOMPARE(Lumora::Fonts::body, "SpaceGroteskLumoraBody");
  QCOMPARE(Lumora::Fonts::medium, "SpaceGroteskLumoraMedium");
  QCOMPARE(Lumora::Fonts::display, "ArchivoLumoraDisplay");
  QCOMPARE(Lumora::Fonts::label, "ArchivoLumoraLabel");
  QCOMPARE(style_->property("bodyFamily").toString(), "SpaceGroteskLumoraBody");
  QCOMPARE(style_->property("mediumFamily").toString(), "SpaceGroteskLumoraMedium");
  QCOMPARE(style_->property("displayFamily").toString(), "ArchivoLumoraDisplay");
  QCOMPARE(style_->property("labelFamily").toString(), "ArchivoLumoraLabel");
}

void LumoraTests::at_data() {
  QTest::addColumn<QColor>("color");
  QTest::addColumn<double>("factor");
  QTest::addColumn<double>("alpha");

  QTest::newRow("mint at 0.14") << Lumora::Palette::mint.color() << 0.14 << 0.14;
  // The factor scales the opacity the colour already has instead of replacing it: 0.10 × 0.5 =
  // 0.05. For an opaque colour such as mint the two readings would give the same result.
  QTest::newRow("hair at 0.5 multiplies") << Lumora::Palette::hair.color() << 0.5 << 0.05;
  QTest::newRow("at 1 keeps") << Lumora::Palette::live.color() << 1.0 << 1.0;
  QTest::newRow("at 0 is clear") << Lumora::Palette::live.color() << 0.0 << 0.0;
  // 0.10 × 20 would be 2.0, so the result is held at 1.0.
  QTest::newRow("never above opaque") << Lumora::Palette::hair.color() << 20.0 << 1.0;
}

void LumoraTests::at() {
  QFETCH(QColor, color);
  QFETCH(double, factor);
  QFETCH(double, alpha);

  const QColor result = Lumora::at(color, factor);
  QVERIFY(qAbs(result.alphaF() - alpha) < 1.0 / 65535);
  // rgb() leaves the alpha out, so this checks that the three colour channels come through
  // untouched, even at factor 0, where nothing would be visible.
  QCOMPARE(result.rgb(), color.rgb());
}

void LumoraTests::mix_data() {
  QTest::addColumn<QColor>("from");
  QTest::addColumn<QColor>("to");
  QTest::addColumn<double>("t");
  QTest::addColumn<QColor>("expected");

  const QColor mint = Lumora::Palette::mint.color();
  const QColor ground = Lumora::Palette::ground.color();
  QTest::newRow("0 is the start, exactly") << mint << ground << 0.0 << mint;
  QTest::newRow("1 is the end, exactly") << mint << ground << 1.0 << ground;
  QTest::newRow("half way") << QColor(0, 0, 0) << QColor(255, 255, 255) << 0.5 << QColor::fromRgbF(0.5f, 0.5f, 0.5f);
  // From clear, the colour keeps the hue of its end and only the opacity grows.
  QTest::newRow("from clear keeps the hue") << QColor(Qt::transparent) << mint << 0.5 << Lumora::at(mint, 0.5);
  // With no opacity at either end there is no colour to weigh, so this row guards against a
  // division by a total alpha of zero.
  QTest::newRow("clear to clear") << QColor(Qt::transparent) << QColor(Qt::transparent) << 0.5 << QColor(Qt::transparent);
}

void LumoraTests::mix() {
  QFETCH(QColor, from);
  QFETCH(QColor, to);
  QFETCH(double, t);
  QFETCH(QColor, expected);

  const QColor result = Lumora::mix(from, to, t);
  const float tolerance = 1.0f / 255;
  // Between the ends, rounding may move a channel by up to one 8-bit step. Comparing floats
  // channel by channel allows for that, where QColor's own equality would not.
  QVERIFY2(qAbs(result.redF() - expected.redF()) <= tolerance && qAbs(result.greenF() - expected.greenF()) <= tolerance &&
               qAbs(result.blueF() - expected.blueF()) <= tolerance && qAbs(result.alphaF() - expected.alphaF()) <= tolerance,
           qPrintable(result.name(QColor::HexArgb) + " " + expected.name(QColor::HexArgb)));
  // At the ends the tolerance is not enough: the result must equal the given colour exactly, so a
  // finished transition lands on the token itself.
  if (t <= 0.0) QCOMPARE(result, from);
  if (t >= 1.0) QCOMPARE(result, to);
}

void LumoraTests::upperCasedIgnoresTheLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");

  QTest::newRow("English") << "en_US" << "3 will be lost" << "3 WILL BE LOST";
  // Turkish rules turn i into a capital with a dot, U+0130, which would spoil a word like this
  // one.
  QTest::newRow("Turkish keeps the dotless capital I") << "tr_TR" << "intel" << "INTEL";
  // Lithuanian rules drop the combining dot above when i is capitalised. Here it must stay, so two
  // code points go in and two come out.
  QTest::newRow("Lithuanian") << "lt_LT" << QString::fromUtf8("i\u0307") << QString::fromUtf8("I\u0307");
  // Upper-casing can lengthen the text: six letters become seven, so a caller cannot map positions
  // one to one.
  QTest::newRow("sharp s in German") << "de_DE" << QString::fromUtf8("straße") << "STRASSE";
  QTest::newRow("Greek final sigma") << "el_GR" << QString::fromUtf8("ς") << QString::fromUtf8("Σ");
}

void LumoraTests::upperCasedIgnoresTheLocale() {
  QFETCH(QString, locale);
  QFETCH(QString, text);
  QFETCH(QString, expected);

  // The default locale belongs to the process, so it is set back to C after the checks; tests that
  // follow would otherwise format and convert by this row's rules.
  QLocale::setDefault(QLocale(locale));
  QCOMPARE(Lumora::upperCased(text), expected);
  QCOMPARE(style_->upperCased(text), expected);
  QLocale::setDefault(QLocale::c());
}

void LumoraTests::styledRunEscapesAndColours_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QColor>("color");
  QTest::addColumn<QString>("expected");

  const QColor ink3 = Lumora::Palette::ink3.color();
  QTest::newRow("plain text in an opaque colour")
      << "Acme \u00B7 1.0" << ink3 << "<font color=\"#a896c4\">Acme \u00B7 1.0</font>";
  // Qt's eight-digit form is #AARRGGBB. Here 0.85 × 255 = 216.75 rounds to 217, which is d9,
  // followed by ff5b7a for 255, 91, 122.
  QTest::newRow("a translucent colour carries its alpha first")
      << "lost" << Lumora::at(Lumora::Palette::live.color(), 0.85) << "<font color=\"#d9ff5b7a\">lost</font>";
  // Each character is escaped once: "<" becomes "&lt;" and not "&amp;lt;", which would happen if
  // the ampersand were replaced after the brackets.
  QTest::newRow("markup characters are text")
      << "<b>A&B \"C\"</b>" << ink3 << "<font color=\"#a896c4\">&lt;b&gt;A&amp;B &quot;C&quot;&lt;/b&gt;</font>";
  QTest::newRow("nothing for an empty text") << "" << ink3 << "";
}

void LumoraTests::styledRunEscapesAndColours() {
  QFETCH(QString, text);
  QFETCH(QColor, color);
  QFETCH(QString, expected);
  QCOMPARE(style_->styledRun(text, color), expected);
}

void LumoraTests::overrideValues_data() {
  QTest::addColumn<QByteArray>("value");
  QTest::addColumn<bool>("isSet");
  QTest::addColumn<std::optional<bool>>("expected");

  QTest::newRow("unset") << QByteArray() << false << std::optional<bool>();
  QTest::newRow("1 is on") << QByteArray("1") << true << std::optional<bool>(true);
  QTest::newRow("0 is off") << QByteArray("0") << true << std::optional<bool>(false);
  // Set but empty is a different input from unset, a pointer to an empty string instead of null,
  // yet both leave the decision to the next source.
  QTest::newRow("empty says nothing") << QByteArray("") << true << std::optional<bool>();
  QTest::newRow("the word true says nothing") << QByteArray("true") << true << std::optional<bool>();
  QTest::newRow("1 with a blank says nothing") << QByteArray("1 ") << true << std::optional<bool>();
}

void LumoraTests::overrideValues() {
  QFETCH(QByteArray, value);
  QFETCH(bool, isSet);
  QFETCH(std::optional<bool>, expected);

  const std::string text = value.toStdString();
  // Null stands for an unset variable, as getenv returns it. `text` has to outlive the call
  // because the pointer leads into it.
  QCOMPARE(Lumora::Accessibility::fromOverride(isSet ? text.c_str() : nullptr), expected);
}

void LumoraTests::overrideWinsWithoutAskingTheDesktop() {
  int asked = 0;
  // The callback counts its calls and answers "on", so the first check below would also fail if
  // the desktop's answer were used in place of the override's "off".
  const auto desktop = [&asked] {
    ++asked;
    return std::optional<bool>(true);
  };
  QCOMPARE(Lumora::Accessibility::resolve(false, desktop), false);
  QCOMPARE(Lumora::Accessibility::resolve(true, desktop), true);
  QCOMPARE(asked, 0);
}

void LumoraTests::desktopDecidesWithoutOverride_data() {
  QTest::addColumn<std::optional<bool>>("desktop");
  QTest::addColumn<bool>("expected");

  QTest::newRow("desktop on") << std::optional<bool>(true) << true;
  QTest::newRow("desktop off") << std::optional<bool>(false) << false;
  QTest::newRow("unknown is off") << std::optional<bool>() << false;
}

void LumoraTests::desktopDecidesWithoutOverride() {
  QFETCH(std::optional<bool>, desktop);
  QFETCH(bool, expected);
  QCOMPARE(Lumora::Accessibility::resolve(std::nullopt, [&] { return desktop; }), expected);
}

// Follows the desktop's answer from the C++ setter to the style object. The signal is tied to the
// resolved values, not to the calls: a call that leaves both settings as they were is silent.
void LumoraTests::desktopAnswerReachesQmlOnce() {
  // This suite runs without the override variables, so the desktop decides.
  QSignalSpy changes(style_, &LumoraStyle::desktopLookChanged);
  QVERIFY(Lumora::needsDesktopLook());
  QVERIFY(!style_->reduceMotion());
  QVERIFY(!style_->reduceTransparency());

  Lumora::setDesktopLook(true, std::nullopt);
  QVERIFY(style_->reduceMotion());
  // An unknown answer resolves to off, which is why the next call, with false in its place, counts
  // as the same answer.
  QVERIFY(!style_->reduceTransparency());
  QCOMPARE(changes.count(), 1);
  // The same answer again changes nothing.
  Lumora::setDesktopLook(true, false);
  QCOMPARE(changes.count(), 1);
  Lumora::setDesktopLook(std::nullopt, true);
  QVERIFY(!style_->reduceMotion());
  QVERIFY(style_->reduceTransparency());
  // Both settings flipped in that one call, motion to off and transparency to on, and still there
  // was a single signal.
  QCOMPARE(changes.count(), 2);
  // Back to unknown, so both settings resolve to off again. The test of the user's choices relies
  // on this when it expects no signal from its first call.
  Lumora::setDesktopLook(std::nullopt, std::nullopt);
}

void LumoraTests::runChoiceComesBeforeOverrideAndDesktop_data() {
  QTest::addColumn<std::optional<bool>>("runChoice");
  QTest::addColumn<std::optional<bool>>("override");
  QTest::addColumn<std::optional<bool>>("desktop");
  QTest::addColumn<bool>("expected");

  QTest::newRow("chosen on over an override off") << std::optional<bool>(true) << std::optional<bool>(false)
                                                  << std::optional<bool>(false) << true;
  QTest::newRow("chosen off over a desktop on") << std::optional<bool>(false) << std::optional<bool>()
                                                << std::optional<bool>(true) << false;
  QTest::newRow("no choice: the override") << std::optional<bool>() << std::optional<bool>(true)
                                           << std::optional<bool>(false) << true;
  QTest::newRow("no choice, no override: the desktop") << std::optional<bool>() << std::optional<bool>()
                                                       << std::optional<bool>(true) << true;
  QTest::newRow("nobody says anything: off") << std::optional<bool>() << std::optional<bool>()
                                             << std::optional<bool>() << false;
}

// The three-argument form puts the choice made for this run ahead of the override. The first of
// the three that holds a value decides, and a value of false counts as an answer.
void LumoraTests::runChoiceComesBeforeOverrideAndDesktop() {
  QFETCH(std::optional<bool>, runChoice);
  QFETCH(std::optional<bool>, override);
  QFETCH(std::optional<bool>, desktop);
  QFETCH(bool, expected);
  QCOMPARE(Lumora::Accessibility::resolve(runChoice, override, [&] { return desktop; }), expected);
}

void LumoraTests::choiceForThisRunReachesQmlAndOutlivesTheDesktop() {
  QSignalSpy changes(style_, &LumoraStyle::desktopLookChanged);
  Lumora::setDesktopLook(false, false);
  // Unknown and off resolve alike, so this call is silent and the counts below start from zero.
  QCOMPARE(changes.count(), 0);

  style_->chooseReduceMotion(true);
  QVERIFY(style_->reduceMotion());
  QVERIFY(!style_->reduceTransparency());
  QCOMPARE(changes.count(), 1);
  style_->chooseReduceTransparency(true);
  QVERIFY(style_->reduceTransparency());
  QCOMPARE(changes.count(), 2);

  // The desktop changing its mind later does not undo the user's choice.
  Lumora::setDesktopLook(false, false);
  QVERIFY(style_->reduceMotion());
  QVERIFY(style_->reduceTransparency());
  QCOMPARE(changes.count(), 2);

  // Switching off again is as much a choice: the desktop saying on changes nothing.
  style_->chooseReduceMotion(false);
  Lumora::setDesktopLook(true, std::nullopt);
  QVERIFY(!style_->reduceMotion());
  // The third signal comes from switching motion off. The desktop's later "on" adds none, and the
  // transparency choice made earlier still stands.
  QCOMPARE(changes.count(), 3);
}

void LumoraTests::noEffectsOrFontsWithoutAGuiApplication() {
  // This suite runs on a QCoreApplication, as the terminal report does.
  QVERIFY(!Lumora::effectsAvailable());
  QCOMPARE(Lumora::registerFonts(QDir::currentPath()), QStringList());
  // No result is checked; the call only has to return without a GUI application.
  Lumora::registerFonts();
}

void LumoraTests::softwareRasterisersByName_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<bool>("isSoftware");
  // Where the backdrop drifts in steps: OpenGL drawn by the processor, whatever the case.
  QTest::newRow("Mesa llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
  QTest::newRow("Mesa softpipe") << QByteArray("softpipe") << true;
  QTest::newRow("classic swrast") << QByteArray("Software Rasterizer") << true;
  QTest::newRow("SwiftShader") << QByteArray("Google SwiftShader") << true;
  QTest::newRow("Windows fallback") << QByteArray("GDI Generic") << true;
  // A graphics processor, even one whose driver is built with LLVM.
  QTest::newRow("AMD on Mesa") << QByteArray("AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0)") << false;
  QTest::newRow("Intel on Mesa") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
  QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce RTX 3080/PCIe/SSE2") << false;
  QTest::newRow("virtual machine") << QByteArray("virgl (ANGLE (Apple, Apple M2, OpenGL 4.1))") << false;
}

// The text "LLVM 15.0.6" occurs in a software row and in a hardware row with opposite answers, so
// the decision cannot rest on it.
void LumoraTests::softwareRasterisersByName() {
  QFETCH(QByteArray, name);
  QFETCH(bool, isSoftware);
  QCOMPARE(Lumora::isSoftwareRasteriser(name), isSoftware);
}

void LumoraTests::grainTileIsGreyUniformNoise() {
  const QImage tile = Lumora::makeGrainTile();
  QCOMPARE(tile.size(), QSize(180, 180));
  QVERIFY(!tile.hasAlphaChannel());
  std::array<int, 4> quarters{};
  double sum = 0;
  for (int y = 0; y < tile.height(); ++y) {
    for (int x = 0; x < tile.width(); ++x) {
      const QRgb pixel = tile.pixel(x, y);
      QCOMPARE(qRed(pixel), qGreen(pixel));
      QCOMPARE(qGreen(pixel), qBlue(pixel));
      QCOMPARE(qAlpha(pixel), 255);
      // Integer division sorts the values into four bins: 0 to 63 give 0, 64 to 127 give 1, and
      // 255 gives 3, the last valid index.
      ++quarters[std::size_t(qRed(pixel) / 64)];
      sum += qRed(pixel);
    }
  }
  // 32,400 uniform values: each quarter of the range holds about 8,100 of them, the mean is
  // about 127.5; these bounds are many standard deviations wide.
  for (const int count : quarters) QVERIFY2(count > 7500 && count < 8700, qPrintable(QString::number(count)));
  const double mean = sum / (180.0 * 180.0);
  QVERIFY2(mean > 124 && mean < 131, qPrintable(QString::number(mean)));
}

void LumoraTests::grainTilesDiffer() {
  // QImage compares pixels, so this shows that each call draws fresh noise and does not repeat a
  // fixed pattern.
  QVERIFY(Lumora::makeGrainTile() != Lumora::makeGrainTile());
}

void LumoraTests::grainTileWritesItsTracePoints() {
  QImage tile;
  // Depends on the trace switch set in initTestCase. The lambda stores the tile outside, since the
  // helper hands back only the text.
  const QByteArray written = standardErrorOf([&tile] { tile = Lumora::makeGrainTile(); });
  QVERIFY(!tile.isNull());
  const QList<QByteArray> lines = written.split('\n');
  // Two lines, each ending in a newline, split into three pieces with the last one empty. Anything
  // else written to standard error meanwhile would raise the count.
  QCOMPARE(lines.size(), 3);
  QVERIFY2(lines[0].startsWith("trace +") && lines[0].endsWith("ms grain tile start"), lines[0].constData());
  QVERIFY2(lines[1].startsWith("trace +") && lines[1].endsWith("ms grain tile done"), lines[1].constData());
  QCOMPARE(lines[2], QByteArray());
}

// The setter takes no argument, so nothing here can switch it off again. A test placed after this
// one would run with solid panels.
void LumoraTests::forceSolidPanelsSwitchesOnceForGood() {
  QSignalSpy changes(style_, &LumoraStyle::forceSolidPanelsChanged);
  QVERIFY(!Lumora::forceSolidPanels());
  QVERIFY(!style_->forceSolidPanels());
  Lumora::setForceSolidPanels();
  QVERIFY(Lumora::forceSolidPanels());
  QVERIFY(style_->forceSolidPanels());
  QCOMPARE(changes.count(), 1);
  Lumora::setForceSolidPanels();
  QCOMPARE(changes.count(), 1);
}

// Creates a QCoreApplication, so the suite needs no display. The test of missing effects and fonts
// depends on it: with QTEST_MAIN there could be a QGuiApplication and its premise would be gone.
QTEST_GUILESS_MAIN(LumoraTests)
#include "LumoraTests.moc"
