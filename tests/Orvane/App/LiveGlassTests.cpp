#include "BackdropModel.h"
#include "LiveScreens.h"
#include "LiveWindow.h"
#include "Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

// The live window's backdrop and glass as a person sees them, at 1 and 2 pixels per point and
// at pinned phases of the drift: the backdrop fills the window to every edge, under the menu bar,
// and its pixels are the recipe's; the glass keeps every text of the sidebar and the counters as
// legible as the solid panels do.
namespace orvane {
namespace {

using testing::LiveScreen;

constexpr QSizeF windowPoints{1320, 860};

struct PhaseCase {
  int scale;
  double drift;
};

std::string nameOf(const PhaseCase& row) {
  std::string drift = std::to_string(static_cast<int>(row.drift * 100));
  std::replace(drift.begin(), drift.end(), '-', 'm');
  return "At" + std::to_string(row.scale) + "xDrift" + drift;
}

testing::LiveAppOptions pinnedAt(double drift, bool isSolid) {
  testing::LiveAppOptions options;
  options.environment["ORVANE_DRIFT_PHASE"] = std::to_string(drift);
  options.environment["ORVANE_REDUCE_TRANSPARENCY"] = isSolid ? "1" : "0";
  return options;
}

// The mean of a patch `radius` points around `point`, which evens out the grain.
QColor patchAt(const QImage& shot, QPointF point, int scale, double radius = 1.5) {
  return testing::meanColour(shot, testing::devicePixels(QRectF(point.x() - radius, point.y() - radius, 2 * radius, 2 * radius), scale));
}

// Points where nothing but the backdrop is drawn on the results screen: along the four edges of
// the window (the top one above the menu titles), across the menu bar, in the gutters beside the
// sidebar and under the rows.
std::vector<QPointF> bareBackdropPoints() {
  std::vector<QPointF> points;
  for (double x = 2; x < windowPoints.width(); x += 66) {
    points.push_back({x, 1.5});
    points.push_back({x, windowPoints.height() - 2});
    // Across the menu bar, right of its titles.
    if (x > 300) points.push_back({x, 18});
  }
  for (double y = 2; y < windowPoints.height(); y += 66) {
    points.push_back({2, y});
    points.push_back({windowPoints.width() - 2, y});
    points.push_back({352, y + 30});
  }
  for (double x = 400; x < 1300; x += 110) {
    for (double y = 540; y < 830; y += 70) points.push_back({x, y});
  }
  return points;
}

class LiveBackdrop : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(LiveBackdrop, ReachesEveryEdgeAndFollowsTheRecipe) {
  const PhaseCase row = GetParam();
  testing::LiveSession session(LiveScreen::results, row.scale, pinnedAt(row.drift, false));
  if (!session.whyUnavailable().empty()) GTEST_SKIP() << session.whyUnavailable();
  ASSERT_TRUE(session.isReady()) << session.app().trace();
  const QImage shot = session.shot();
  ASSERT_EQ(shot.size(), (windowPoints * row.scale).toSize());

  std::ostringstream misses;
  int worst = 0;
  for (const QPointF point : bareBackdropPoints()) {
    const QColor expected = testing::backdropModel(point, windowPoints, row.drift);
    const QColor seen = patchAt(shot, point, row.scale);
    const int distance = testing::channelDistance(seen, expected);
    worst = std::max(worst, distance);
    if (distance > 5) {
      misses << "(" << point.x() << ", " << point.y() << "): " << seen.name().toStdString() << " where the recipe gives "
             << expected.name().toStdString() << "\n";
    }
  }
  EXPECT_TRUE(misses.str().empty()) << "worst " << worst << "\n" << misses.str() << session.saveShot(shot);
}

std::vector<PhaseCase> backdropCases() {
  std::vector<PhaseCase> rows;
  for (const int scale : {1, 2}) {
    for (const double drift : {-1.0, 0.0, 1.0}) rows.push_back({scale, drift});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Phases, LiveBackdrop, ::testing::ValuesIn(backdropCases()),
                         [](const auto& phase) { return nameOf(phase.param); });


// The solid panel's fill, `deep`, as it shows with the backdrop's 6 % through it.
const QColor solidFill(0x2A, 0x0B, 0x58);

bool isPanelFill(QColor seen) { return testing::channelDistance(seen, solidFill) <= 12; }

// The runs of panel fill along a line of the solid shot, from `from` to `to` (points) by device
// pixels, each as its first and last point; shorter runs than `shortest` points are not panels.
std::vector<std::pair<double, double>> fillRuns(const QImage& solid, QPointF from, QPointF to, int scale,
                                                double shortest = 40) {
  std::vector<std::pair<double, double>> runs;
  const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
  const int steps = static_cast<int>(length * scale);
  int start = -1;
  for (int i = 0; i <= steps + 1; ++i) {
    const double t = std::min(1.0, static_cast<double>(i) / steps);
    const QPoint pixel = ((from + (to - from) * t) * scale).toPoint();
    const bool isFill = i <= steps && solid.rect().contains(pixel) && isPanelFill(solid.pixelColor(pixel));
    if (isFill && start < 0) start = i;
    if (!isFill && start >= 0) {
      if (static_cast<double>(i - start) / scale >= shortest) {
        const double first = length * start / steps;
        const double last = length * (i - 1) / steps;
        runs.push_back({first, last});
      }
      start = -1;
    }
  }
  return runs;
}

// The panels whose texts are checked, in points, from the solid shot: the sidebar, and the four
// counters' cells (the second row of panels down the detail column).
std::vector<QRectF> checkedPanels(const QImage& solid, int scale) {
  std::vector<QRectF> panels;
  // Down the sidebar's left margin, beside its texts.
  const auto sidebarRows = fillRuns(solid, {30, 0}, {30, windowPoints.height()}, scale);
  if (sidebarRows.empty()) return panels;
  const double sidebarTop = sidebarRows.front().first + 4;
  const auto sidebarColumns = fillRuns(solid, {0, sidebarTop}, {364, sidebarTop}, scale);
  if (sidebarColumns.empty()) return panels;
  panels.push_back(QRectF(QPointF(sidebarColumns.front().first, sidebarRows.front().first),
                          QPointF(sidebarColumns.front().second, sidebarRows.front().second)));
  const auto detailRows = fillRuns(solid, {380, 0}, {380, windowPoints.height()}, scale);
  if (detailRows.size() < 2) return panels;
  // Near the cells' top, above their texts, each cell is one run.
  const double nearTop = detailRows[1].first + 6;
  for (const auto& [left, right] : fillRuns(solid, {352, nearTop}, {windowPoints.width(), nearTop}, scale)) {
    panels.push_back(QRectF(QPointF(352 + left, detailRows[1].first), QPointF(352 + right, detailRows[1].second)));
  }
  return panels;
}

// The texts of a panel region (device pixels): boxes of the pixels far from the panel's fill,
// gathered by rows into lines and split into words where a gap wider than six points runs down a
// line (a caption's letters stand over three points apart).
std::vector<QRect> textBoxes(const QImage& solid, QRect region, int scale) {
  const auto isInk = [](QColor seen) { return testing::channelDistance(seen, solidFill) > 44; };
  std::vector<QRect> boxes;
  for (const QRect& line : testing::bandsWhere(solid, region, isInk)) {
    int left = -1;
    int lastInk = -1;
    for (int x = line.left(); x <= line.right() + 6 * scale + 1; ++x) {
      const bool hasInk = x <= line.right() && testing::pixelsWhere(solid, QRect(x, line.top(), 1, line.height()), isInk).count > 0;
      if (hasInk) {
        if (left < 0) left = x;
        lastInk = x;
      } else if (left >= 0 && x - lastInk > 6 * scale) {
        boxes.push_back(QRect(QPoint(left, line.top()), QPoint(lastInk, line.bottom())));
        left = -1;
      }
    }
  }
  return boxes;
}

// The text's own colour: its pixel farthest from the fill, a glyph's core.
QColor inkOf(const QImage& solid, QRect box) {
  QColor ink = solidFill;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor seen = solid.pixelColor(x, y);
      if (testing::channelDistance(seen, solidFill) > testing::channelDistance(ink, solidFill)) ink = seen;
    }
  }
  return ink;
}

class LiveGlass : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(LiveGlass, KeepsEveryTextAsLegibleAsTheSolidPanels) {
  const PhaseCase row = GetParam();
  testing::LiveSession solidSession(LiveScreen::results, row.scale, pinnedAt(row.drift, true));
  if (!solidSession.whyUnavailable().empty()) GTEST_SKIP() << solidSession.whyUnavailable();
  ASSERT_TRUE(solidSession.isReady()) << solidSession.app().trace();
  const QImage solid = solidSession.shot();
  testing::LiveSession glassSession(LiveScreen::results, row.scale, pinnedAt(row.drift, false));
  ASSERT_TRUE(glassSession.isReady()) << glassSession.app().trace();
  const QImage glass = glassSession.shot();
  ASSERT_EQ(solid.size(), glass.size());

  const std::vector<QRectF> panels = checkedPanels(solid, row.scale);
  ASSERT_EQ(panels.size(), 5u) << "the sidebar and four counters, found on the solid panels' fill\n"
                               << solidSession.saveShot(solid, ".solid");
  const int margin = 2 * row.scale;
  std::ostringstream faint;
  int texts = 0;
  double lowest = 10;
  for (std::size_t panel = 0; panel < panels.size(); ++panel) {
    // Clear of the panel's rounded corners and border.
    const QRect region = testing::devicePixels(panels[panel].adjusted(8, 8, -8, -8), row.scale);
    const std::vector<QRect> boxes = textBoxes(solid, region, row.scale);
    EXPECT_GE(boxes.size(), panel == 0 ? 30u : 2u) << "texts found on panel " << panel;
    for (const QRect& box : boxes) {
      ++texts;
      const QColor ink = inkOf(solid, box);
      const double onSolid = testing::contrastRatio(ink, testing::colourAround(solid, box, margin));
      const double onGlass = testing::contrastRatio(ink, testing::colourAround(glass, box, margin));
      lowest = std::min(lowest, onGlass / onSolid);
      if (onGlass < 0.9 * onSolid) {
        faint << "text at (" << box.x() / row.scale << ", " << box.y() / row.scale << ") in " << ink.name().toStdString()
              << ": contrast " << onGlass << " on glass, " << onSolid << " on the solid panel\n";
      }
    }
  }
  EXPECT_TRUE(faint.str().empty()) << texts << " texts, lowest share " << lowest << "\n"
                                   << faint.str() << glassSession.saveShot(glass, ".glass")
                                   << solidSession.saveShot(solid, ".solid");
}

// The menu bar is the kit's titles over the backdrop, and the content's margins count from its
// lower edge: the sidebar starts 8 points below it.
TEST(LiveMenuBar, IsDrawnOverTheBackdropAndTheContentStartsBelowIt) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("at " + std::to_string(scale) + " pixels per point");
    testing::LiveSession session(LiveScreen::results, scale, pinnedAt(0, true));
    if (!session.whyUnavailable().empty()) GTEST_SKIP() << session.whyUnavailable();
    ASSERT_TRUE(session.isReady()) << session.app().trace();
    const QImage shot = session.shot();
    // The titles in `ink2`, #D8CDEE, the only light pixels above the sidebar; their cores in
    // that colour.
    const QRect bar = testing::devicePixels({0, 0, 300, 36}, scale);
    const QList<QRect> titles = testing::bandsWhere(shot, bar, [](QColor seen) { return seen.lightness() > 110; });
    ASSERT_EQ(titles.size(), 1) << "one line of menu titles\n" << session.saveShot(shot);
    const QRect line = titles.front();
    EXPECT_GT(testing::pixelsNear(shot, line, QColor(0xD8, 0xCD, 0xEE), 12).count, 20 * scale);
    EXPECT_GE(line.width(), 120 * scale) << "Orvane, File, View and Help";
    EXPECT_GE(line.top(), 4 * scale);
    const auto sidebar = fillRuns(shot, {180, 0}, {180, windowPoints.height()}, scale);
    ASSERT_FALSE(sidebar.empty()) << session.saveShot(shot);
    // The panel's fill starts a point below its top edge, its border.
    const double sidebarTop = sidebar.front().first - 1;
    const double menuBarBottom = sidebarTop - 8;
    const double titlesBottom = static_cast<double>(line.bottom() + 1) / scale;
    EXPECT_GE(menuBarBottom - titlesBottom, 2) << session.saveShot(shot);
    EXPECT_LE(menuBarBottom - titlesBottom, 12) << session.saveShot(shot);
  }
}

std::vector<PhaseCase> legibilityCases() {
  std::vector<PhaseCase> rows;
  for (const double drift : {-1.0, -0.5, 0.0, 0.5, 1.0}) rows.push_back({1, drift});
  for (const double drift : {-1.0, 0.0, 1.0}) rows.push_back({2, drift});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Phases, LiveGlass, ::testing::ValuesIn(legibilityCases()),
                         [](const auto& phase) { return nameOf(phase.param); });

} // namespace
} // namespace orvane
