#include "Support/RunProgram.h"
#include "Support/TempTree.h"
#include "VirtualDisplay.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace orvane {
namespace {

using testing::ProgramOptions;
using testing::ProgramResult;
using testing::TempTree;

ProgramResult preview(const std::vector<std::string>& arguments, const std::string& display, const std::string& home) {
  ProgramOptions options;
  options.environment["HOME"] = home;
  options.environment["XDG_CONFIG_HOME"] = home + "/.config";
  options.environment["QT_QPA_PLATFORM"] = std::nullopt;
  options.environment["LIBGL_ALWAYS_SOFTWARE"] = "1";
  options.environment["DISPLAY"] = display.empty() ? std::optional<std::string>() : display;
  options.environment["WAYLAND_DISPLAY"] = std::nullopt;
  std::vector<std::string> all = {"--render-preview"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return testing::runProgram(testing::orvaneBinary(), all, options);
}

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

INSTANTIATE_TEST_SUITE_P(Screens, Preview,
                         ::testing::Values(ScreenCase{"results", {}, 2480, 1640},
                                           ScreenCase{"unknownName", {"nonsense"}, 2480, 1640},
                                           ScreenCase{"rows", {"rows"}, 2480, 1640},
                                           ScreenCase{"about", {"about", "extra"}, 920, 1040}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(PreviewHeadless, StillWritesAPlainPicture) {
  const TempTree tree;
  const std::string path = tree.path("plain.png");
  const ProgramResult result = preview({path}, "", tree.folder("home"));
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(2480, 1640));
  // The selected verdict-group chip is filled with the accent.
  EXPECT_TRUE(holdsColour(QImage(QString::fromStdString(path)), QColor(90, 224, 168), 6));
}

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
