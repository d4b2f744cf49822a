// The progress line of a long scan: only on a terminal's standard error, only after half a
// second, at most ten redraws a second, erased before the report.
#include "CLI/ProgressLine.h"

#include "BundleKit/MachOImage.h"
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

namespace orvane {
namespace {

using CLI::ProgressLine;
using CLI::ScanStatus;
using namespace std::chrono_literals;

// A middle dot in UTF-8 between two spaces: four bytes, but three columns on screen.
const std::string dot = " \xC2\xB7 ";

TEST(ProgressLine, WaitsHalfASecondThenRedrawsAtMostTenTimesASecond) {
  const ProgressLine::Clock::time_point start{};
  ProgressLine line(start, 80);
  // The rows run in order on one line object, with times passed in, so nothing sleeps. At 550 ms
  // the new count is held back, 50 ms after a draw; at 600 ms it appears. At 900 ms nothing has
  // changed, so nothing is written. The last text is shorter, and the closing escape clears what
  // the longer one left behind.
  const struct {
    std::chrono::milliseconds at;
    ScanStatus status;
    std::string written;
  } steps[] = {
      {0ms, {0, "/mnt/mac"}, ""},
      {499ms, {3, "/mnt/mac/VST"}, ""},
      {500ms, {3, "/mnt/mac/VST"}, "\r3 bundles inspected" + dot + "/mnt/mac/VST\x1B[K"},
      {550ms, {4, "/mnt/mac/VST"}, ""},
      {600ms, {4, "/mnt/mac/VST"}, "\r4 bundles inspected" + dot + "/mnt/mac/VST\x1B[K"},
      {900ms, {4, "/mnt/mac/VST"}, ""},
      {950ms, {1, ""}, "\r1 bundle inspected\x1B[K"},
  };
  for (const auto& step : steps) EXPECT_EQ(line.update(start + step.at, step.status), step.written) << step.at.count();
  EXPECT_EQ(line.erase(), "\r\x1B[K");
  // The first erase leaves nothing on screen, so a second one writes nothing.
  EXPECT_EQ(line.erase(), "");

  ProgressLine quick(start, 80);
  EXPECT_EQ(quick.update(start + 100ms, {9, "/x"}), "");
  EXPECT_EQ(quick.erase(), "") << "a line never drawn is not erased";
}

TEST(ProgressLine, FitsTheTerminalKeepingTheEndOfTheFolder) {
  const std::string folder = "/media/sam/Macintosh HD/Library/Audio/Plug-Ins/VST3/Vendor";
  EXPECT_EQ(ProgressLine::text({12, folder}, 200), "12 bundles inspected" + dot + folder);
  // 29 characters on a terminal 30 wide: the count, the dot, an ellipsis and the folder's end.
  EXPECT_EQ(ProgressLine::text({12, folder}, 30), "12 bundles inspected" + dot + "\xE2\x80\xA6" + "endor");
  // Each accented letter is two bytes but one column. Of 29 columns, 20 go to the count, 3 to the
  // dot and 1 to the ellipsis, which leaves five whole letters; counting bytes would keep fewer or
  // split one.
  EXPECT_EQ(ProgressLine::text({12, "/\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}, 30),
            "12 bundles inspected" + dot + "\xE2\x80\xA6\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  // With 21 usable columns and 20 taken by the count, the dot no longer fits, so the folder is
  // dropped altogether.
  EXPECT_EQ(ProgressLine::text({12, folder}, 22), "12 bundles inspected");
  // A width of 0 falls back to 80. The full line is 20 + 3 + 58 = 81 columns, so it is cut at 80
  // too, and a width of 0 taken as unlimited would fail here.
  EXPECT_EQ(ProgressLine::text({12, folder}, 0), ProgressLine::text({12, folder}, 80));
}

// --- The executable on a real pseudo-terminal

testing::ProgramOptions withoutHome() {
  testing::ProgramOptions options;
  options.environment["HOME"] = "/nonexistent-home";
  return options;
}

TEST(ProgressLine, QuickScanOnATerminalShowsNone) {
  const testing::TempTree tree;
  tree.bundle("Quick.vst", "Quick", "E", BundleKit::thinHeader(BundleKit::sliceX86_64));
  const testing::ProgramResult shown = testing::runInTerminal(testing::orvaneBinary(), {"--scan", tree.root()}, withoutHome());
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_TRUE(shown.out.starts_with("Orvane \xE2\x80\x94 plugin scan, ")) << shown.out;
  // Drawing and erasing both begin with a carriage return, so its absence shows that neither
  // happened.
  EXPECT_EQ(shown.out.find('\r'), std::string::npos);
}

#ifdef ORVANE_SLOW_FS
// A tree shown through the benchmark's slow file system, each request answered after 40 ms, so
// that a small scan takes longer than half a second.
class SlowMount {
public:
  SlowMount(const std::string& source, const std::string& mountPoint) : mountPoint_(mountPoint) {
    const testing::ProgramResult mounted = testing::runProgram(
        ORVANE_SLOW_FS, {"--delay-us", "40000", "--repliers", "64", "--cache-seconds", "60", source, mountPoint});
    isMounted_ = mounted.exitStatus == 0;
  }
  ~SlowMount() {
    // The lazy unmount detaches the folder at once even if something still has it open. A mount
    // that failed is left alone.
    if (isMounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
  }
  bool isMounted() const { return isMounted_; }

private:
  std::string mountPoint_;
  bool isMounted_ = false;
};
#endif

TEST(ProgressLine, LongScanOnATerminalShowsItThenErasesIt) {
#ifndef ORVANE_SLOW_FS
  GTEST_SKIP() << "needs the benchmark's slow file system (a build with ORVANE_BUILD_BENCH)";
#else
  if (!testing::isRoot() || ::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "mounting the slow file system needs root and /dev/fuse";
  const testing::TempTree tree;
  for (int i = 0; i < 12; ++i) {
    tree.bundle("Plugins/Vendor " + std::to_string(i % 3) + "/P" + std::to_string(i) + ".vst3", "", "E",
                BundleKit::thinHeader(BundleKit::sliceX86_64));
  }
  // The mount point sits beside the source folder, not in it, so the mounted tree does not contain
  // itself.
  const std::string mountPoint = tree.folder("mount");
  // Declared after the tree, so it is destroyed first and unmounts before the temporary tree goes
  // away.
  const SlowMount mount(tree.path("Plugins"), mountPoint);
  ASSERT_TRUE(mount.isMounted());

  const testing::ProgramResult shown = testing::runInTerminal(testing::orvaneBinary(), {"--scan", mountPoint}, withoutHome());
  EXPECT_EQ(shown.exitStatus, 0);
  // One or more draws, each from a carriage return to the clearing escape, then a bare erase with
  // the report directly behind it. Excluding line breaks inside a draw keeps one match from
  // swallowing the next.
  const std::regex drawnThenErased("^(\r[0-9]+ bundles? inspected[^\r\n]*\x1B\\[K)+\r\x1B\\[KOrvane \xE2\x80\x94 plugin scan, ");
  EXPECT_TRUE(std::regex_search(shown.out, drawnThenErased)) << shown.out;
  EXPECT_NE(shown.out.find("12 plugins"), std::string::npos) << shown.out;

  // The same scan with standard error in a pipe: nothing there.
  const testing::ProgramResult piped = testing::runProgram(testing::orvaneBinary(), {"--scan", mountPoint}, withoutHome());
  EXPECT_EQ(piped.exitStatus, 0);
  EXPECT_EQ(piped.err, "");
  EXPECT_EQ(piped.out.find('\r'), std::string::npos);
#endif
}

} // namespace
} // namespace orvane
