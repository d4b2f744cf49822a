/*
 * Runs scanner::Scan over temporary trees of bundles and checks what a run yields: the sequence of
 * progress reports while it works and the ScanOutcome at the end. Progress follows walk order, so
 * tests compare it with scanner::bundles, which lists the same roots without a Scan. The outcome's
 * plugins come in display order, so tests that compare several paths sort them first. A cancel
 * carries over to the next run of the same Scan. Tests that need a folder to be refused scan as an
 * unprivileged user and hand the findings back as one string, compared outside.
 */
#include "Scanner/Scan.h"

#include "BundleKit/MachOImage.h"
#include "FileSystem/Path.h"
#include "Scanner/Discovery.h"
#include "Scanner/ReadAhead.h"
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <ostream>

namespace orvane {
namespace {

using testing::TempTree;

const std::vector<std::uint8_t> intel = BundleKit::thinHeader(BundleKit::sliceX86_64);

// Gives bundle names such as "Zeta.vst3", not full paths, in the order of the given plugins, so
// display order can be compared without the temporary root.
std::vector<std::string> paths(const std::vector<Plugin>& plugins) {
  std::vector<std::string> out;
  for (const Plugin& plugin : plugins) out.push_back(plugin.bundleName);
  return out;
}

TEST(Scan, EmptyDisabledOrMissingRootsGiveNothing) {
  const TempTree tree;
  // The first root exists but is switched off, the second is on but marked as not there. Neither
  // counts as unreadable; a root marked as there that cannot be opened does, as
  // RootThatVanishedIsUnreadable shows.
  const std::vector<ScanRoot> roots = {{tree.root(), false, true}, {tree.path("gone"), true, false}};
  for (const std::vector<ScanRoot>& given : {std::vector<ScanRoot>{}, roots}) {
    scanner::Scan scan;
    int calls = 0;
    const ScanOutcome outcome = scan.run(given, [&calls](const ScanProgress&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(outcome.plugins.empty());
    EXPECT_TRUE(outcome.unreadableRoots.empty());
    // Skipped roots still come back in the outcome, in the given order.
    EXPECT_EQ(outcome.roots, given);
    EXPECT_GE(outcome.elapsed, 0);
  }
}

TEST(Scan, ReportsProgressAfterEachInspectionAcrossRoots) {
  const TempTree tree;
  for (const char* name : {"one/A.vst3", "one/B.vst3", "one/C.vst3", "two/D.clap"}) {
    tree.bundle(name, "", "Engine", intel);
  }
  scanner::Scan scan;
  std::vector<ScanProgress> reports;
  const ScanOutcome outcome = scan.run({{tree.path("one"), true, true}, {tree.path("two"), true, true}},
                                           [&reports](const ScanProgress& progress) { reports.push_back(progress); });
  ASSERT_EQ(reports.size(), 4U);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    // `found` grows with the walk instead of starting at the total: the reports read 1/1, 2/2, 3/3
    // and 4/4, and the count carries on from root "one" into root "two".
    EXPECT_EQ(reports[i].found, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(reports[i].inspected, reports[i].found);
  }
  EXPECT_EQ(reports[3].current, "D.clap");
  EXPECT_EQ(outcome.plugins.size(), 4U);
}

// A cancel ends inspection, yet the roots after it are still opened, so one that cannot be read is
// named even when the scan was cut short.
TEST(Scan, CancelStopsInspectingButVisitsLaterRoots) {
  const TempTree tree;
  for (const char* name : {"one/A.vst3", "one/B.vst3", "one/C.vst3", "three/D.vst3"}) tree.bundle(name, "", "E", intel);
  tree.folder("locked");
  ::chmod(tree.path("locked").c_str(), 0);
  testing::openUpForOthers(tree.root());
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  // Mode 0 does not keep the superuser out, so the scan has to run as a user whom the permission
  // bits do bind.
  const std::string result = testing::runUnprivileged([&tree] {
    scanner::Scan scan;
    const std::vector<ScanRoot> roots = {
        {tree.path("one"), true, true}, {tree.path("locked"), true, true}, {tree.path("three"), true, true}};
    const ScanOutcome outcome = scan.run(roots, [&scan](const ScanProgress& progress) {
      // Cancels from inside the callback, after the second report: that bundle is kept, while the
      // third one in "one" and D.vst3 in "three" are left out.
      if (progress.inspected == 2) scan.cancel();
    });
    // Runs the same Scan again without a new cancel. It finds no plugins, because the cancelled
    // state stays with the object; a fresh scan needs a new Scan.
    const ScanOutcome again = scan.run(roots);
    return std::to_string(outcome.plugins.size()) + "|" +
           (outcome.unreadableRoots == std::vector<std::string>{tree.path("locked")} ? "locked" : "?") + "|" +
           std::to_string(again.plugins.size());
  });
  EXPECT_EQ(result, "2|locked|0");
}

TEST(Scan, SameRootTwiceListsEveryPluginOnce) {
  const TempTree tree;
  tree.bundle("Alpha.vst3", "Alpha", "Engine", intel);
  scanner::Scan scan;
  const std::vector<ScanRoot> roots = {{tree.root(), true, true}, {tree.root() + "/", true, true}};
  const ScanOutcome outcome = scan.run(roots);
  ASSERT_EQ(outcome.plugins.size(), 1U);
  // The spelling of the first root wins, so the path has no doubled slash from the second root's
  // trailing one.
  EXPECT_EQ(outcome.plugins[0].path, tree.path("Alpha.vst3"));
  // Had the second visit made a record too, the two could have been linked to each other as
  // siblings.
  EXPECT_TRUE(outcome.plugins[0].siblings.empty());
  EXPECT_EQ(outcome.roots, roots);
}

// Roots that reach the same folders or bundles: each bundle once, with its path as reached from
// the first root that reaches it. Rows name the roots below the fixture; "@x" is x's path.
struct OverlapCase {
  std::string name;
  std::vector<std::string> roots;
  std::vector<std::string> expected; ///< the plugins' paths below the fixture, sorted
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OverlapCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const OverlapCase& row, std::ostream* out) { *out << row.name; }

class OverlappingRoots : public ::testing::TestWithParam<OverlapCase> {};

// Each row gets a fresh tree of three real bundles and two links: one to the whole Lib folder, one
// to the bundle Top.vst3 under another name. A root may be a folder, a bundle or a link to either.
TEST_P(OverlappingRoots, ReadEachBundleOnce) {
  const TempTree tree;
  tree.bundle("Lib/Top.vst3", "Top", "E", intel);
  tree.bundle("Lib/VST/Inner.vst", "Inner", "E", intel);
  tree.bundle("Lib/VST/Deep/Low.clap", "Low", "E", intel);
  tree.symlink("LinkToLib", tree.path("Lib"));
  tree.symlink("Desk/Renamed.vst3", tree.path("Lib/Top.vst3"));
  std::vector<ScanRoot> roots;
  for (const std::string& root : GetParam().roots) roots.push_back({tree.path(root), true, true});
  scanner::Scan scan;
  std::vector<std::string> reported;
  const ScanOutcome outcome = scan.run(roots, [&reported](const ScanProgress& progress) { reported.push_back(progress.current); });
  std::vector<std::string> found;
  // The extra 1 drops the slash after the root, leaving "Lib/Top.vst3" as the rows spell it.
  for (const Plugin& plugin : outcome.plugins) found.push_back(plugin.path.substr(tree.root().size() + 1));
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, GetParam().expected);
  // A bundle reached a second time must not be reported either, so there are as many reports as
  // plugins.
  EXPECT_EQ(reported.size(), found.size());
  EXPECT_TRUE(outcome.unreadableRoots.empty());
  EXPECT_EQ(outcome.roots, roots);
}

INSTANTIATE_TEST_SUITE_P(
    Scan, OverlappingRoots,
    ::testing::Values(
        OverlapCase{"InnerFirst", {"Lib/VST", "Lib"}, {"Lib/Top.vst3", "Lib/VST/Deep/Low.clap", "Lib/VST/Inner.vst"}},
        OverlapCase{"OuterFirst", {"Lib", "Lib/VST/Deep", "Lib/VST"}, {"Lib/Top.vst3", "Lib/VST/Deep/Low.clap", "Lib/VST/Inner.vst"}},
        OverlapCase{"ThroughALinkFirst",
                    {"LinkToLib", "Lib"},
                    {"LinkToLib/Top.vst3", "LinkToLib/VST/Deep/Low.clap", "LinkToLib/VST/Inner.vst"}},
        OverlapCase{"InnerFolderThroughALink",
                    {"LinkToLib/VST", "Lib"},
                    {"Lib/Top.vst3", "LinkToLib/VST/Deep/Low.clap", "LinkToLib/VST/Inner.vst"}},
        OverlapCase{"BundleAsRootFirst", {"Lib/VST/Inner.vst", "Lib/VST"}, {"Lib/VST/Deep/Low.clap", "Lib/VST/Inner.vst"}},
        OverlapCase{"BundleThroughALinkAfter", {"Lib", "Desk/Renamed.vst3"}, {"Lib/Top.vst3", "Lib/VST/Deep/Low.clap", "Lib/VST/Inner.vst"}},
        OverlapCase{"BundleThroughALinkFirst", {"Desk/Renamed.vst3", "Lib"}, {"Desk/Renamed.vst3", "Lib/VST/Deep/Low.clap", "Lib/VST/Inner.vst"}}),
    [](const auto& row) { return row.param.name; });

TEST(Scan, ReturnsDisplayOrderAndLinksFormats) {
  const TempTree tree;
  const auto universal = BundleKit::fatHeader({BundleKit::sliceX86_64, BundleKit::sliceArm64});
  tree.bundle("VST3/Zeta.vst3", "Zeta", "Zeta", universal);
  tree.bundle("VST/Zeta.vst", "Zeta", "Zeta", intel);
  tree.bundle("VST/Alone.vst", "Alone", "Alone", intel);
  // The plugin's executable is named "Missing" and gets no header bytes; the bundle must still be
  // listed.
  tree.bundle("Components/Broken.component", "Broken", "Missing", {});
  scanner::Scan scan;
  const ScanOutcome outcome = scan.run({{tree.root(), true, true}});
  // Format comes before name in this order: Broken.component follows Zeta.vst although B sorts
  // before Z, and the .vst3 comes last.
  EXPECT_EQ(paths(outcome.plugins), (std::vector<std::string>{"Alone.vst", "Zeta.vst", "Broken.component", "Zeta.vst3"}));
  // Index 1 is the Intel-only Zeta.vst; the universal Zeta.vst3 beside it is what covers it.
  EXPECT_TRUE(outcome.plugins[1].isCovered());
}

// Many calls run at once, yet the walk is taken in order: the progress names the bundles in
// the order of a walk that lists one folder after the other.
TEST(Scan, ReportsBundlesInWalkOrder) {
  const TempTree tree;
  for (int vendor = 0; vendor < 12; ++vendor) {
    for (int i = 0; i < 25; ++i) {
      const std::string folder = "Root/Vendor " + std::to_string(vendor) + (i % 3 == 0 ? "/Sub/Deeper/" : "/");
      // The dash keeps names unique: without it vendor 1, bundle 11 and vendor 11, bundle 1 would
      // both be P111.vst3, and a swap of the two would go unnoticed.
      tree.folder(folder + "P" + std::to_string(vendor) + "-" + std::to_string(i) + (i % 2 ? ".vst3" : ".component"));
    }
  }
  tree.folder("Second/Last.clap");
  std::vector<std::string> expected;
  std::vector<std::string> folders;
  for (const char* root : {"Root", "Second"}) {
    for (const scanner::FoundBundle& found : scanner::bundles(tree.path(root))) {
      expected.push_back(std::string(FileSystem::lastComponent(found.path)));
      // Cuts the path at its last slash, giving the folder that holds the bundle, which is what
      // folderBeingRead should name during that bundle's report.
      folders.push_back(found.path.substr(0, found.path.rfind('/')));
    }
  }
  scanner::Scan scan;
  std::vector<std::string> reported;
  std::vector<std::string> reading;
  const ScanOutcome outcome = scan.run({{tree.path("Root"), true, true}, {tree.path("Second"), true, true}},
                                       [&](const ScanProgress& progress) {
                                         reported.push_back(progress.current);
                                         // Has to be asked inside the callback, since its answer
                                         // changes as the walk moves on.
                                         reading.push_back(scan.folderBeingRead());
                                       });
  EXPECT_EQ(reported, expected);
  EXPECT_EQ(reading, folders);
  // 12 vendors with 25 bundles make 300, and Last.clap in the second root is one more.
  EXPECT_EQ(outcome.plugins.size(), 301U);
  EXPECT_EQ(scan.folderBeingRead(), "");
}

// More bundles than the read-ahead holds records for at once, taken by a walk that now and then
// falls behind the inspecting threads: each bundle still comes once and in walk order, and a
// cancel once the window has filled still ends the scan.
class RecordWindow : public ::testing::Test {
protected:
  // Three windows and a remainder, so the threads must stop and be let on again several times, and
  // the last window is not a full one.
  static constexpr std::size_t count = scanner::ReadAhead::recordWindow * 3 + 7;

  void SetUp() override {
    for (std::size_t i = 0; i < count; ++i) {
      // 37 and 5 share no factor, so a folder mixes direct and deeper bundles: 3 goes to
      // F3/P3.vst3, 40 to F3/Deep/P40.vst3.
      tree.folder("Root/F" + std::to_string(i % 37) + (i % 5 == 0 ? "/Deep/" : "/") + "P" + std::to_string(i) + ".vst3");
    }
    tree.folder("Later/Last.clap");
  }

  std::vector<ScanRoot> roots() const { return {{tree.path("Root"), true, true}, {tree.path("Later"), true, true}}; }

  const TempTree tree;
};

TEST_F(RecordWindow, SlowWalkTakesEveryBundleInOrder) {
  std::vector<std::string> expected;
  for (const char* root : {"Root", "Later"}) {
    for (const scanner::FoundBundle& found : scanner::bundles(tree.path(root))) {
      expected.push_back(std::string(FileSystem::lastComponent(found.path)));
    }
  }
  scanner::Scan scan;
  std::vector<std::string> reported;
  // The pauses fall on reports 1, 701, 1401 and so on; between them the walk runs at full speed
  // and can catch up with the threads.
  const ScanOutcome outcome = scan.run(roots(), [&](const ScanProgress& progress) {
    reported.push_back(progress.current);
    // Lets the threads run a whole window ahead and stop there.
    if (progress.inspected % 700 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  EXPECT_EQ(reported, expected);
  ASSERT_EQ(outcome.plugins.size(), count + 1);
  std::vector<std::string> sortedPaths;
  for (const Plugin& plugin : outcome.plugins) sortedPaths.push_back(plugin.path);
  std::sort(sortedPaths.begin(), sortedPaths.end());
  // Equal paths are neighbours once sorted, so reaching the end means no bundle was taken twice.
  EXPECT_EQ(std::adjacent_find(sortedPaths.begin(), sortedPaths.end()), sortedPaths.end());
}

TEST_F(RecordWindow, CancelAfterTheWindowFilledEndsTheScan) {
  // Ten past the window, so the walk has already taken a full window of records and the threads
  // have been given room again when the cancel comes.
  const std::size_t stopAt = scanner::ReadAhead::recordWindow + 10;
  scanner::Scan scan;
  const ScanOutcome outcome = scan.run(roots(), [&](const ScanProgress& progress) {
    if (progress.inspected == 1) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (static_cast<std::size_t>(progress.inspected) == stopAt) scan.cancel();
  });
  // Exactly the reported bundles are kept: records that threads had ready beyond this point do not
  // slip into the outcome.
  EXPECT_EQ(outcome.plugins.size(), stopAt);
  EXPECT_TRUE(outcome.unreadableRoots.empty());
}

// A Mac disk mounted here keeps the Mac's owners and modes: folders below a root that this user
// cannot list, and paths past the system's limit, are named in walk order with their root.
TEST(Scan, NamesWhatCouldNotBeReadBelowTheRoots) {
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  const TempTree tree;
  tree.bundle("one/Open.vst3", "Open", "E", intel);
  tree.bundle("one/Locked/Hidden.vst3", "Hidden", "E", intel);
  tree.folder("one/Sub/AlsoLocked");
  tree.folder("two/Locked");
  tree.bundle("two/Fine.clap", "Fine", "E", intel);
  // Folders named with 250 bytes until the next would pass the 4096 bytes of a path: below
  // "three" a bundle whose own path fits but whose Info.plist's does not, below "four" a folder
  // whose path is too long.
  std::vector<std::string> chain;
  std::string longPrefix;
  // Each round adds a slash and 250 bytes. If the path of "four" had 20 bytes, 16 rounds would
  // bring it to 4036, and one more folder would make 4287, past the limit.
  while (tree.path("four").size() + longPrefix.size() + 251 < 4096) {
    chain.push_back(std::string(250, 'd'));
    longPrefix += "/" + chain.back();
  }
  // Makes the bundle's path 4091 bytes long whatever the temporary root's length: 4096 less 10,
  // plus 5 for ".vst3". "/Contents/Info.plist" adds 20 and passes the limit. The loop above leaves
  // so little room that the name has at most 244 bytes, within the usual 255 for one name.
  const std::string tooLongBundle = std::string(4096 - 10 - tree.path("three").size() - longPrefix.size() - 1, 'e') + ".vst3";
  const std::string tooLongFolder = std::string(250, 'f');
  std::vector<std::string> three = chain;
  three.push_back(tooLongBundle);
  tree.folderChain("three", three);
  std::vector<std::string> four = chain;
  four.push_back(tooLongFolder);
  // Lies below the folder that is too long, so the scan cannot reach it; the folder alone is
  // named.
  four.push_back("Beyond.vst3");
  tree.folderChain("four", four);
  // Guards the arithmetic above: were the bundle's own path too long, the test would no longer
  // cover the case of a file inside it.
  ASSERT_LT(tree.path("three").size() + longPrefix.size() + 1 + tooLongBundle.size(), 4096U);
  // 0700 leaves the owner's access in place and shuts out the other user that the scan runs as.
  for (const char* locked : {"one/Locked", "one/Sub/AlsoLocked", "two/Locked"}) ::chmod(tree.path(locked).c_str(), 0700);
  testing::openUpForOthers(tree.root());
  const std::string result = testing::runUnprivileged([&] {
    scanner::Scan scan;
    // The last root was already met as a subfolder of "two". It must be named once, with "two" as
    // its root, and not again among the unreadable roots.
    const ScanOutcome outcome = scan.run({{tree.path("one"), true, true},
                                          {tree.path("two"), true, true},
                                          {tree.path("three"), true, true},
                                          {tree.path("four"), true, true},
                                          {tree.path("two/Locked"), true, true}});
    // Open.vst3 and Fine.clap are the two. The bundle in "three" is found but, with its Info.plist
    // out of reach, is named as unreadable instead of counted.
    std::string text = std::to_string(outcome.plugins.size()) + " plugins\n";
    // The expected text has no "root" lines, so a root wrongly called unreadable makes the
    // comparison fail and shows up in its message.
    for (const std::string& root : outcome.unreadableRoots) text += "root " + root + "\n";
    for (const UnreadableFolder& folder : outcome.unreadableSubfolders) {
      text += folder.root.substr(tree.root().size()) + " | " + folder.path.substr(tree.root().size()) + " | " +
              reasonText(folder) + "\n";
    }
    return text;
  });
  // The first root's two folders come in the order its listing gives them.
  const std::string lockedFirst = "/one | /one/Locked | permission denied\n/one | /one/Sub/AlsoLocked | permission denied\n";
  const std::string subFirst = "/one | /one/Sub/AlsoLocked | permission denied\n/one | /one/Locked | permission denied\n";
  const std::string rest = "/two | /two/Locked | permission denied\n"
                           "/three | /three" + longPrefix + "/" + tooLongBundle + " | path too long\n"
                           "/four | /four" + longPrefix + "/" + tooLongFolder + " | path too long\n";
  EXPECT_TRUE(result == "2 plugins\n" + lockedFirst + rest || result == "2 plugins\n" + subFirst + rest) << result;
}

TEST(Scan, RootThatVanishedIsUnreadable) {
  scanner::Scan scan;
  const ScanOutcome outcome = scan.run({{"/nonexistent/orvane", true, true}});
  // The root is marked as there but is gone when the scan opens it, so it is reported instead of
  // being skipped quietly.
  EXPECT_EQ(outcome.unreadableRoots, std::vector<std::string>{"/nonexistent/orvane"});
}

} // namespace
} // namespace orvane
