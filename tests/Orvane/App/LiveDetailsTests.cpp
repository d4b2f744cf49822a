#include "LiveScreens.h"
#include "LiveWindow.h"
#include "Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>

// The details of the live window, each checked on its pixels at 1 and 2 pixels per point: the
// cut meta line's ellipsis, the legend's chip column, grey-scale text, the banner's symbols, the
// row's menu and the About window drawn.
namespace orvane {
namespace {

using testing::ColourPixels;
using testing::LiveScreen;
using testing::LiveSession;

// Palette colours as the screens draw them.
const QColor ink2(216, 205, 238);
const QColor ink3(168, 150, 196);
const QColor deep(42, 11, 88);

// The sidebar's column, in points: 24 from the window's left edge, 316 wide.
constexpr double sidebarLeft = 24;
constexpr double sidebarWidth = 316;

bool isLiveRed(QColor seen) { return seen.red() > 150 && seen.red() - seen.green() > 70 && seen.red() - seen.blue() > 30; }

class LiveDetail : public ::testing::TestWithParam<int> {
protected:
  // The screen at this row's scale; none (and `whyNot` says why) where it cannot be shown here.
  std::unique_ptr<LiveSession> start(LiveScreen screen) {
    auto session = std::make_unique<LiveSession>(screen, GetParam());
    whyNot = session->whyUnavailable();
    if (!whyNot.empty()) return nullptr;
    EXPECT_TRUE(session->isReady()) << session->app().trace();
    return session;
  }
  int scale() const { return GetParam(); }
  QRect sidebar(const QImage& shot) const {
    return testing::devicePixels(QRectF(sidebarLeft, 0, sidebarWidth, shot.height() / scale()), scale());
  }

  std::string whyNot;
};

// A cut meta line ends in an ellipsis of the piece it cuts: the lost note's red, never black.
TEST_P(LiveDetail, CutMetaLineEndsInAnEllipsisOfItsOwnColour) {
  const auto session = start(LiveScreen::results);
  if (!session) GTEST_SKIP() << whyNot;
  const QImage shot = session->shot();
  ASSERT_FALSE(shot.isNull());
  const int s = scale();
  const QRect detail(static_cast<int>((sidebarLeft + sidebarWidth + 24) * s), 0,
                     shot.width() - static_cast<int>((sidebarLeft + sidebarWidth + 48) * s), shot.height());
  // The verdict chip of the one lost row sits at the right end of the row; the meta line's red
  // note runs left of it, at the row's lower line.
  const QList<QRect> redBands = testing::bandsWhere(shot, detail, isLiveRed);
  ASSERT_FALSE(redBands.isEmpty()) << session->saveShot(shot);
  const QRect rowBand = redBands.last();
  const QRect chipSide(detail.right() - 140 * s, rowBand.top() - 20 * s, 140 * s, rowBand.height() + 40 * s);
  const ColourPixels chip = testing::pixelsWhere(shot, chipSide, isLiveRed);
  ASSERT_GT(chip.count, 0) << session->saveShot(shot);
  const QRect metaSide(detail.left(), rowBand.top() - 20 * s, chip.bounds.left() - 20 * s - detail.left(),
                       rowBand.height() + 40 * s);
  const ColourPixels note = testing::pixelsWhere(shot, metaSide, isLiveRed);
  ASSERT_GT(note.count, 20 * s) << session->saveShot(shot);

  // The line ends in the ellipsis: three red dots on the baseline, and nothing darker than the
  // row around them, where a black ellipsis would be.
  const QRect ending(note.bounds.right() - 4 * s, note.bounds.top(), 10 * s, note.bounds.height());
  const QColor around = testing::colourAround(shot, note.bounds, 2 * s);
  const ColourPixels dark = testing::pixelsWhere(shot, ending, [&](QColor seen) {
    return seen.lightness() < around.lightness() - 12;
  });
  EXPECT_EQ(dark.count, 0) << "a dark ellipsis; " << session->saveShot(shot);
  const QRect lastDot(note.bounds.right() - 2 * s + 1, note.bounds.top(), 2 * s, note.bounds.height());
  const ColourPixels dot = testing::pixelsWhere(shot, lastDot, isLiveRed);
  ASSERT_GT(dot.count, 0) << session->saveShot(shot);
  EXPECT_GT(dot.bounds.top(), note.bounds.top() + note.bounds.height() / 2) << "not a dot; " << session->saveShot(shot);
}

// The legend's chip column is as wide as its widest chip: "APPLE SILICON" keeps the same gap to
// its explanation as the narrower chips.
TEST_P(LiveDetail, LegendChipsKeepTheirGapToTheExplanations) {
  const auto session = start(LiveScreen::idle);
  if (!session) GTEST_SKIP() << whyNot;
  const QImage shot = session->shot();
  ASSERT_FALSE(shot.isNull());
  const int s = scale();
  const QRect column = sidebar(shot);
  // The chip's own text is the one line of lavender capitals in the sidebar.
  // Bright and far bluer than green: lavender's core, not the edge of a paler ink.
  const auto isLav = [](QColor seen) { return seen.blue() >= 205 && seen.blue() - seen.green() >= 65; };
  const QList<QRect> lavLines = testing::bandsWhere(shot, column, isLav);
  // Inside the column's 24-point margin (the menu bar's titles start further left).
  const auto chipLine = std::find_if(lavLines.begin(), lavLines.end(), [&](const QRect& line) {
    return line.left() >= column.left() + 24 * s && line.height() >= 4 * s && line.height() <= 12 * s &&
           line.width() >= 60 * s;
  });
  ASSERT_NE(chipLine, lavLines.end()) << session->saveShot(shot);
  const ColourPixels chipText = testing::pixelsWhere(shot, *chipLine, isLav);
  // Right of the chip's fill (7 points of padding, after the last letter's tracking of about two
  // points, and the capsule's soft edge) the first light pixel is the explanation's.
  const int fillEnd = chipText.bounds.right() + 10 * s;
  const QRect beside(fillEnd + 1, chipText.bounds.top() - 2 * s, column.right() - 24 * s - fillEnd,
                     chipText.bounds.height() + 4 * s);
  const QColor ground = testing::meanColour(shot, beside);
  const ColourPixels explanation = testing::pixelsWhere(shot, beside, [&](QColor seen) {
    return seen.lightness() > ground.lightness() + 15;
  });
  ASSERT_GT(explanation.count, 0) << "beside the chip text at " << chipText.bounds.x() << "," << chipText.bounds.y()
                                  << " " << chipText.bounds.width() << "x" << chipText.bounds.height() << "; "
                                  << session->saveShot(shot);
  // 7 points of the chip's padding and the row's 12 points of spacing, less a glyph's bearing.
  const double gapInPoints = (explanation.bounds.left() - chipText.bounds.right()) / static_cast<double>(s);
  EXPECT_GE(gapInPoints, 7 + 12 - 3) << session->saveShot(shot);
}

// Text is anti-aliased in grey: every pixel of a text lies on the blend of its ink and the surface
// under it, with none of the orange and blue edges of sub-pixel anti-aliasing.
TEST_P(LiveDetail, TextHasNoColourFringes) {
  struct Surface {
    const char* what;
    LiveScreen screen;
    QColor ink;
  };
  for (const Surface& surface : {Surface{"the sidebar's glass", LiveScreen::idle, ink2},
                                 Surface{"the About window's backdrop", LiveScreen::about, ink3}}) {
    SCOPED_TRACE(surface.what);
    const auto session = start(surface.screen);
    if (!session) GTEST_SKIP() << whyNot;
    const QImage shot = session->shot();
    ASSERT_FALSE(shot.isNull());
    const QRect area = surface.screen == LiveScreen::about ? shot.rect() : sidebar(shot);
    const QList<QRect> lines =
        testing::bandsWhere(shot, area, [&](QColor seen) { return testing::channelDistance(seen, surface.ink) <= 16; });
    int checked = 0;
    for (const QRect& line : lines) {
      // A line of body text in this ink: none of a brighter ink (a title) in it.
      if (line.height() < 6 * scale() || line.height() > 18 * scale() || line.width() < 120 * scale()) continue;
      if (testing::pixelsNear(shot, line, surface.ink, 10).count < 10 * scale()) continue;
      if (testing::pixelsWhere(shot, line, [&](QColor seen) { return seen.lightness() > surface.ink.lightness() + 12; })
              .count > 0) {
        continue;
      }
      const QColor ground = testing::colourAround(shot, line, 2 * scale());
      EXPECT_LE(testing::distanceOffBlendLine(shot, line, ground, surface.ink), 28)
          << "line at y " << line.top() << "; " << session->saveShot(shot);
      ++checked;
    }
    EXPECT_GE(checked, 3) << session->saveShot(shot);
  }
}

// The banner's kind symbol is a filled shape in the kind's colour, not a text glyph's outline:
// the warning's triangle and the success's circle, each with its mark cut out.
TEST_P(LiveDetail, BannerSymbolIsAFilledShape) {
  struct Kind {
    const char* what;
    LiveScreen screen;
    bool (*isKindColour)(QColor);
  };
  const auto isMint = [](QColor seen) { return seen.green() > 170 && seen.green() - seen.red() > 70; };
  for (const Kind& kind : {Kind{"warning", LiveScreen::banner, isLiveRed}, Kind{"success", LiveScreen::results, +isMint}}) {
    SCOPED_TRACE(kind.what);
    const auto session = start(kind.screen);
    if (!session) GTEST_SKIP() << whyNot;
    // Copy List raises the success banner.
    if (kind.screen == LiveScreen::results) {
      ASSERT_TRUE(session->app().pressKey("c", {"Control_L", "Shift_L"}));
    }
    const QImage shot = session->shot();
    ASSERT_FALSE(shot.isNull());
    const int s = scale();
    const QRect detail(static_cast<int>((sidebarLeft + sidebarWidth + 24) * s), 0, 120 * s, shot.height() / 4);
    // The kind's colour, left of the title: the first of it in the banner's leading corner.
    const QList<QRect> marks = testing::bandsWhere(shot, detail, kind.isKindColour);
    ASSERT_FALSE(marks.isEmpty()) << session->saveShot(shot);
    const QRect symbol = marks.first();
    EXPECT_NEAR(symbol.width(), 15 * s, 3 * s) << session->saveShot(shot);
    EXPECT_NEAR(symbol.height(), 14 * s, 3 * s) << session->saveShot(shot);
    const ColourPixels filled = testing::pixelsWhere(shot, symbol, kind.isKindColour);
    EXPECT_GT(filled.count, symbol.width() * symbol.height() * 3 / 10) << session->saveShot(shot);
  }
}

// The row's context menu is the kit's: a rounded panel of `deep` with the items in the body font's
// ink, where the pointer asked for it.
TEST_P(LiveDetail, RowMenuIsDrawnInTheKit) {
  const auto session = start(LiveScreen::results);
  if (!session) GTEST_SKIP() << whyNot;
  const QImage before = session->shot();
  ASSERT_FALSE(before.isNull());
  const int s = scale();
  const QRect detail(static_cast<int>((sidebarLeft + sidebarWidth + 24) * s), 0,
                     before.width() - static_cast<int>((sidebarLeft + sidebarWidth + 48) * s), before.height());
  const QList<QRect> redBands = testing::bandsWhere(before, detail, isLiveRed);
  ASSERT_FALSE(redBands.isEmpty()) << session->saveShot(before);
  const QPointF onRow(detail.left() / s + 200, redBands.last().center().y() / s);
  ASSERT_TRUE(session->app().click("Orvane", onRow, 3));
  const QImage shot = session->app().grabSettled("Orvane");
  const QRect below = testing::devicePixels(QRectF(onRow.x(), onRow.y(), 260, 120), s);
  // The panel: deep at 0.97 over the row.
  const ColourPixels panel = testing::pixelsNear(shot, below, deep, 6);
  ASSERT_GT(panel.count, 150 * 40 * s * s) << session->saveShot(shot);
  // Rounded: its bounding box's corner pixel is not the panel's.
  EXPECT_GT(testing::channelDistance(shot.pixelColor(panel.bounds.topLeft()), deep), 6) << session->saveShot(shot);
  // Two lines of ink2 text inside it.
  const QList<QRect> lines = testing::bandsWhere(
      shot, panel.bounds, [&](QColor seen) { return testing::channelDistance(seen, ink2) <= 24; });
  EXPECT_EQ(lines.size(), 2) << session->saveShot(shot);
}

// The About window is drawn soon after it opens, over a finished scan or while the main window
// is busy showing one that runs: its backdrop and its texts, not a black square.
TEST_P(LiveDetail, AboutWindowIsDrawnWhenOpened) {
  for (const LiveScreen under : {LiveScreen::results, LiveScreen::scanning}) {
    SCOPED_TRACE(testing::nameOf(under));
    testing::LiveAppOptions moving;
    moving.environment["ORVANE_REDUCE_MOTION"] = "0";
    auto session = std::make_unique<LiveSession>(under, scale(), moving);
    if (!session->whyUnavailable().empty()) continue;
    ASSERT_TRUE(session->isReady()) << session->app().trace();
    ASSERT_TRUE(session->openAbout()) << session->app().trace();
    // Closed and opened again: the window is made anew on screen each time. Escape reaches it
    // once it has the keyboard.
    ASSERT_TRUE(session->app().waitForFocus("About Orvane")) << session->app().trace();
    ASSERT_TRUE(session->app().pressKey("Escape"));
    const auto closing = std::chrono::steady_clock::now();
    while (session->app().windowOrigin("About Orvane") && std::chrono::steady_clock::now() - closing < std::chrono::seconds(30)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(session->app().windowOrigin("About Orvane")) << "Escape left the About window open";
    ASSERT_TRUE(session->openAbout()) << session->app().trace();
    const auto opened = std::chrono::steady_clock::now();
    QImage shot;
    bool isDrawn = false;
    // Soon, not at once: on a loaded machine software drawing takes its time, while a window
    // that is never drawn stays black for good.
    while (!isDrawn && std::chrono::steady_clock::now() - opened < std::chrono::seconds(30)) {
      shot = session->app().grab("About Orvane");
      const ColourPixels violet = testing::pixelsWhere(shot, shot.rect(), [](QColor seen) {
        return seen.blue() > seen.green() + 12 && seen.blue() > 30;
      });
      const ColourPixels light = testing::pixelsWhere(shot, shot.rect(), [](QColor seen) { return seen.lightness() > 200; });
      isDrawn = violet.count > shot.width() * shot.height() / 3 && light.count > 200 * scale() * scale();
    }
    EXPECT_TRUE(isDrawn) << session->saveShot(shot, testing::nameOf(under)) << session->app().trace();
    // Nor did Qt or the QML say anything on the way: only trace lines.
    std::istringstream lines(session->app().trace());
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("trace +")) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, LiveDetail, ::testing::Values(1, 2),
                         [](const auto& row) { return "At" + std::to_string(row.param) + "x"; });

} // namespace
} // namespace orvane
