#include "Support/RunProgram.h"
#include "Support/TempTree.h"
#include "VirtualDisplay.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace orvane {
namespace {

using testing::ProgramOptions;
using testing::ProgramResult;
using testing::TempTree;

// An empty `display` leaves DISPLAY out, which is how the headless tests ask for a run without any
// server. LIBGL_ALWAYS_SOFTWARE makes Mesa draw on the processor, so no graphics card is needed.
ProgramResult preview(const std::vector<std::string>& arguments, const std::string& display, const std::string& home) {
  ProgramOptions options;
  options.environment["HOME"] = home;
  options.environment["XDG_CONFIG_HOME"] = home + "/.config";
  options.environment["QT_QPA_PLATFORM"] = std::nullopt;
  options.environment["LIBGL_ALWAYS_SOFTWARE"] = "1";
  // The empty optional is spelled out because std::nullopt and a string have no common type for
  // the conditional.
  options.environment["DISPLAY"] = display.empty() ? std::optional<std::string>() : display;
  options.environment["WAYLAND_DISPLAY"] = std::nullopt;
  std::vector<std::string> all = {"--render-preview"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return testing::runProgram(testing::orvaneBinary(), all, options);
}

// Looks at every second pixel of every second row, which cannot miss a patch of 2 by 2 pixels. The
// tolerance holds per channel: (10, 0, 24) with 12 accepts red up to 22, green up to 12 and blue
// from 12 to 36.
bool holdsColour(const QImage& image, QColor wanted, int tolerance) {
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      const QColor seen = image.pixelColor(x, y);
      if (std::abs(seen.red() - wanted.red()) <= tolerance && std::abs(seen.green() - wanted.green()) <= tolerance &&
          std::abs(seen.blue() - wanted.blue()) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

// `screen` holds the words after the picture's path. Sizes are in pixels, two per point: 2480 by
// 1640 is a canvas of 1240 by 820 points.
struct ScreenCase {
  const char* label;
  std::vector<std::string> screen;
  int width;
  int height;
};

class Preview : public ::testing::TestWithParam<ScreenCase> {
protected:
  static void SetUpTestSuite() { display_ = new testing::VirtualDisplay; }
  static void TearDownTestSuite() { delete display_; }
  static testing::VirtualDisplay* display_;
};

testing::VirtualDisplay* Preview::display_ = nullptr;

TEST_P(Preview, WritesAPictureOfTheCanvasAtTwoPixelsPerPoint) {
  // The name stays empty when the server did not start or never reported its number.
  if (display_->name().empty()) GTEST_SKIP() << "Xvfb is not available";
  const TempTree tree;
  const std::string path = tree.path("shot.png");
  std::vector<std::string> arguments = {path};
  arguments.insert(arguments.end(), GetParam().screen.begin(), GetParam().screen.end());
  const ProgramResult result = preview(arguments, display_->name(), tree.folder("home"));
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, "wrote " + path + "\n");
  EXPECT_EQ(result.err, "");
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), GetParam().width);
  EXPECT_EQ(image.height(), GetParam().height);
  // The backdrop's darkest tone is in every picture.
  EXPECT_TRUE(holdsColour(image, QColor(10, 0, 24), 12));
}

// An unknown screen name gives a picture of the same size as no name, and a surplus word after
// "about" changes nothing.
INSTANTIATE_TEST_SUITE_P(Screens, Preview,
                         ::testing::Values(ScreenCase{"results", {}, 2480, 1640},
                                           ScreenCase{"unknownName", {"nonsense"}, 2480, 1640},
                                           ScreenCase{"rows", {"rows"}, 2480, 1640},
                                           ScreenCase{"about", {"about", "extra"}, 920, 1040}),
                         [](const auto& row) { return std::string(row.param.label); });

class PreviewPicture : public ::testing::Test {
protected:
  static void SetUpTestSuite() { display_ = new testing::VirtualDisplay; }
  static void TearDownTestSuite() { delete display_; }
  static testing::VirtualDisplay* display_;
};

testing::VirtualDisplay* PreviewPicture::display_ = nullptr;

// The About view's content sits in the middle of the taller canvas: as much room above the icon
// as below the last line.
TEST_F(PreviewPicture, AboutContentIsCentredInItsCanvas) {
  if (display_->name().empty()) GTEST_SKIP() << "Xvfb is not available";
  const TempTree tree;
  const std::string path = tree.path("about.png");
  const ProgramResult result = preview({path, "about"}, display_->name(), tree.folder("home"));
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  // The texts and the icon's ring are lighter than any part of the backdrop; the rights notice
  // below the links is not, and ends about 36 points (24 of spacing, a line of 9.5) below them.
  int top = image.height();
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y).lightness() <= 150) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_LT(top, bottom);
  const int contentBottom = bottom + 36 * 2;
  EXPECT_NEAR(top, image.height() - contentBottom, 2 * 12) << "content from " << top << " to " << contentBottom;
}

// A folder permission banner of two lines is whole in the picture: its panel goes on for its
// bottom padding below the message's last line.
TEST_F(PreviewPicture, TwoLinePermissionBannerKeepsItsLowerEdge) {
  if (display_->name().empty()) GTEST_SKIP() << "Xvfb is not available";
  const TempTree tree;
  // The user's default folder is there but cannot be listed.
  tree.file("home/Library/Audio/Plug-Ins", "not a folder");
  const std::string path = tree.path("results.png");
  const ProgramResult result = preview({path}, display_->name(), tree.path("home"));
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  constexpr int s = 2;
  // The detail column, right of the sidebar: 24 + 316 + 24 points.
  const int left = 364 * s;
  const int middle = (left + image.width() - 24 * s) / 2;
  // The message's lines in ink3, in the banner at the column's top.
  const QColor ink3(168, 150, 196);
  // The lines of one message lie close together; what comes further down is another panel.
  int lastText = -1;
  for (int y = 0; y < 160 * s && (lastText < 0 || y - lastText <= 14 * s); ++y) {
    for (int x = left + 40 * s; x < middle + 200 * s; ++x) {
      if (std::abs(image.pixelColor(x, y).red() - ink3.red()) <= 16 &&
          std::abs(image.pixelColor(x, y).green() - ink3.green()) <= 16 &&
          std::abs(image.pixelColor(x, y).blue() - ink3.blue()) <= 16) {
        lastText = y;
        break;
      }
    }
  }
  ASSERT_GT(lastText, 0) << "no message text";
  // Below it the panel's solid colour runs on, then its lighter 1-point border: a panel cut short
  // gives way to the backdrop instead.
  const QColor panel = image.pixelColor(left + 30 * s, lastText + 4 * s);
  int edge = lastText + 4 * s;
  auto differs = [&](QColor seen) {
    return std::max({std::abs(seen.red() - panel.red()), std::abs(seen.green() - panel.green()),
                     std::abs(seen.blue() - panel.blue())}) > 4;
  };
  while (edge < image.height() && !differs(image.pixelColor(left + 30 * s, edge))) ++edge;
  ASSERT_LT(edge, image.height());
  EXPECT_GE(edge - lastText, 18 * s) << "the banner ends " << edge - lastText << " pixels below its last line";
  EXPECT_GT(image.pixelColor(left + 30 * s, edge).lightness(), panel.lightness() + 15) << "no border at the panel's end";
}

TEST(PreviewHeadless, StillWritesAPlainPicture) {
  const TempTree tree;
  const std::string path = tree.path("plain.png");
  const ProgramResult result = preview({path}, "", tree.folder("home"));
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // A picture that fails to load has no size, so this comparison also catches a missing or damaged
  // file.
  EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(2480, 1640));
  // The selected verdict-group chip is filled with the accent.
  EXPECT_TRUE(holdsColour(QImage(QString::fromStdString(path)), QColor(90, 224, 168), 6));
}

// Standard output must stay empty: the "wrote" line may only follow a successful write.
TEST(PreviewHeadless, MissingFolderFailsWithTheWriteError) {
  const TempTree tree;
  const ProgramResult result = preview({tree.path("no/such/folder/shot.png")}, "", tree.folder("home"));
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(result.err.find("error: ") != std::string::npos) << result.err;
}

// Root writes anywhere; an unprivileged user is stopped, gets the platform's reason and leaves
// nothing behind.
TEST(PreviewHeadless, FolderWithoutWritePermissionFailsWithTheWriteError) {
  const TempTree tree;
  const std::string locked = tree.folder("locked");
  const std::string home = tree.folder("home");
  testing::openUpForOthers(home);
  ::chmod(locked.c_str(), 0555);
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  ProgramOptions options;
  options.isUnprivileged = true;
  options.environment["HOME"] = home;
  options.environment["XDG_CONFIG_HOME"] = home + "/.config";
  options.environment["QT_QPA_PLATFORM"] = std::nullopt;
  options.environment["DISPLAY"] = std::nullopt;
  options.environment["WAYLAND_DISPLAY"] = std::nullopt;
  const ProgramResult result =
      testing::runProgram(testing::orvaneBinary(), {"--render-preview", locked + "/shot.png"}, options);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("error: " + std::string(std::strerror(EACCES)) + "\n"), std::string::npos) << result.err;
  EXPECT_TRUE(std::filesystem::is_empty(locked));
}

} // namespace
} // namespace orvane
