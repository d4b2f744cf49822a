#include "Scanner/Scan.h"

#include "BundleKit/MachOImage.h"
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orvane {
namespace {

using testing::TempTree;

const std::vector<std::uint8_t> intel = BundleKit::thinHeader(BundleKit::sliceX86_64);

std::vector<std::string> paths(const std::vector<Plugin>& plugins) {
  std::vector<std::string> out;
  for (const Plugin& plugin : plugins) out.push_back(plugin.bundleName);
  return out;
}

TEST(Scan, EmptyDisabledOrMissingRootsGiveNothing) {
  const TempTree tree;
  const std::vector<ScanRoot> roots = {{tree.root(), false, true}, {tree.path("gone"), true, false}};
  for (const std::vector<ScanRoot>& given : {std::vector<ScanRoot>{}, roots}) {
    scanner::Scan scan;
    int calls = 0;
    const ScanOutcome outcome = scan.run(given, [&calls](const ScanProgress&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(outcome.plugins.empty());
    EXPECT_TRUE(outcome.unreadableRoots.empty());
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
    EXPECT_EQ(reports[i].found, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(reports[i].inspected, reports[i].found);
  }
  EXPECT_EQ(reports[3].current, "D.clap");
  EXPECT_EQ(outcome.plugins.size(), 4U);
}

TEST(Scan, CancelStopsInspectingButVisitsLaterRoots) {
  const TempTree tree;
  for (const char* name : {"one/A.vst3", "one/B.vst3", "one/C.vst3", "three/D.vst3"}) tree.bundle(name, "", "E", intel);
  tree.folder("locked");
  ::chmod(tree.path("locked").c_str(), 0);
  testing::openUpForOthers(tree.root());
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  const std::string result = testing::runUnprivileged([&tree] {
    scanner::Scan scan;
    const std::vector<ScanRoot> roots = {
        {tree.path("one"), true, true}, {tree.path("locked"), true, true}, {tree.path("three"), true, true}};
    const ScanOutcome outcome = scan.run(roots, [&scan](const ScanProgress& progress) {
      if (progress.inspected == 2) scan.cancel();
    });
    const ScanOutcome again = scan.run(roots);
    return std::to_string(outcome.plugins.size()) + "|" +
           (outcome.unreadableRoots == std::vector<std::string>{tree.path("locked")} ? "locked" : "?") + "|" +
           std::to_string(again.plugins.size());
  });
  EXPECT_EQ(result, "2|locked|0");
}

TEST(Scan, SameRootTwiceListsEveryPluginTwiceWithoutSiblings) {
  const TempTree tree;
  tree.bundle("Alpha.vst3", "Alpha", "Engine", intel);
  scanner::Scan scan;
  const ScanOutcome outcome = scan.run({{tree.root(), true, true}, {tree.root(), true, true}});
  ASSERT_EQ(outcome.plugins.size(), 2U);
  EXPECT_TRUE(outcome.plugins[0].siblings.empty());
  EXPECT_TRUE(outcome.plugins[0].isLost());
}

TEST(Scan, ReturnsDisplayOrderAndLinksFormats) {
  const TempTree tree;
  const auto universal = BundleKit::fatHeader({BundleKit::sliceX86_64, BundleKit::sliceArm64});
  tree.bundle("VST3/Zeta.vst3", "Zeta", "Zeta", universal);
  tree.bundle("VST/Zeta.vst", "Zeta", "Zeta", intel);
  tree.bundle("VST/Alone.vst", "Alone", "Alone", intel);
  tree.bundle("Components/Broken.component", "Broken", "Missing", {});
  scanner::Scan scan;
  const ScanOutcome outcome = scan.run({{tree.root(), true, true}});
  EXPECT_EQ(paths(outcome.plugins), (std::vector<std::string>{"Alone.vst", "Zeta.vst", "Broken.component", "Zeta.vst3"}));
  EXPECT_TRUE(outcome.plugins[1].isCovered());
}

TEST(Scan, RootThatVanishedIsUnreadable) {
  scanner::Scan scan;
  const ScanOutcome outcome = scan.run({{"/nonexistent/orvane", true, true}});
  EXPECT_EQ(outcome.unreadableRoots, std::vector<std::string>{"/nonexistent/orvane"});
}

} // namespace
} // namespace orvane
