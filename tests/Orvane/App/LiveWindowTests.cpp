#include "LiveScreens.h"
#include "LiveWindow.h"
#include "Pixels.h"

#include <gtest/gtest.h>

// The harness itself: each screen of the live window comes up at its size, at 1 and 2 pixels
// per point, with the backdrop's pixels in it.
namespace orvane {
namespace {

using testing::LiveScreen;

struct ScreenCase {
  LiveScreen screen;
  int scale;
};

class LiveWindow : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LiveWindow, ShowsTheScreenAtItsSizeInDevicePixels) {
  const ScreenCase row = GetParam();
  testing::LiveSession session(row.screen, row.scale);
  if (!session.whyUnavailable().empty()) GTEST_SKIP() << session.whyUnavailable();
  ASSERT_TRUE(session.isReady()) << session.app().trace();
  const QImage shot = session.shot();
  ASSERT_FALSE(shot.isNull()) << session.app().trace();
  if (row.screen == LiveScreen::about) {
    EXPECT_EQ(shot.width(), 460 * row.scale);
    EXPECT_GT(shot.height(), 400 * row.scale);
  } else {
    EXPECT_EQ(shot.size(), QSize(1320, 860) * row.scale);
  }
  // Drawn, not left black: the backdrop's violet is there, and the brightest text is near white.
  const testing::ColourPixels violet = testing::pixelsWhere(shot, shot.rect(), [](QColor seen) {
    return seen.blue() > seen.green() + 12 && seen.blue() > 30;
  });
  EXPECT_GT(violet.count, shot.width() * shot.height() / 4) << session.saveShot(shot);
  const testing::ColourPixels light =
      testing::pixelsWhere(shot, shot.rect(), [](QColor seen) { return seen.lightness() > 200; });
  EXPECT_GT(light.count, 50 * row.scale * row.scale) << session.saveShot(shot);
  session.saveShot(shot);
}

std::vector<ScreenCase> allScreens() {
  std::vector<ScreenCase> rows;
  for (const int scale : {1, 2}) {
    for (const LiveScreen screen : testing::allLiveScreens()) rows.push_back({screen, scale});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Screens, LiveWindow, ::testing::ValuesIn(allScreens()), [](const auto& row) {
  return testing::nameOf(row.param.screen) + "At" + std::to_string(row.param.scale) + "x";
});

} // namespace
} // namespace orvane
