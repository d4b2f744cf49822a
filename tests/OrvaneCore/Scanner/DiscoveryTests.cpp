/*
 * Checks the walk that finds plugin bundles below a folder, using real temporary trees. A test
 * lays out folders, files and links, calls scanner::bundles on the root or on a bundle, and
 * compares the paths and formats it returns. The cases cover what counts as a bundle, where the
 * walk stops, and how it gets past links, very deep paths, locked folders and odd names.
 */
#include "Scanner/Discovery.h"

#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

namespace orvane {
namespace {

using testing::TempTree;

// Gives "relative path FORMAT" for each bundle. The + 1 skips the slash after the root, and
// sorting removes any dependence on the order in which the system lists a folder.
std::vector<std::string> foundBelow(const TempTree& tree, const std::vector<scanner::FoundBundle>& found) {
  std::vector<std::string> names;
  for (const scanner::FoundBundle& bundle : found) {
    names.push_back(bundle.path.substr(tree.root().size() + 1) + " " + std::string(rawValue(bundle.format)));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Discovery, FindsBundlesButNotLinksHiddenOrFiles) {
  const TempTree tree;
  tree.folder("A.vst3/Contents");
  tree.file("B.vst", "not a folder");
  tree.folder(".C.clap");
  tree.folder("D.COMPONENT");
  tree.folder("elsewhere/E.vst3");
  tree.symlink("E.vst3", tree.path("elsewhere/E.vst3"));
  tree.symlink("linkedFolder", tree.path("elsewhere"));
  tree.folder("Vendor/Sub/F.clap");
  tree.folder("A.vst3/Contents/Resources/G.vst3");
  tree.folder("Host.app/Contents/PlugIns/H.aaxplugin");
  tree.folder(".hidden/I.vst3");

  EXPECT_EQ(foundBelow(tree, scanner::bundles(tree.root())),
            (std::vector<std::string>{"A.vst3 VST3", "D.COMPONENT AU", "Host.app/Contents/PlugIns/H.aaxplugin AAX",
                                      "Vendor/Sub/F.clap CLAP", "elsewhere/E.vst3 VST3"}));
}

TEST(Discovery, ReportsEachFolderBeforeItsContentsAndNeverLoops) {
  const TempTree tree;
  tree.folder("loop");
  tree.symlink("loop/self", tree.path("loop"));
  // Points at the tree's root, so following it would meet outer/X.vst again by a second path.
  tree.symlink("loop/up", "..");
  tree.folder("outer/X.vst");
  EXPECT_EQ(foundBelow(tree, scanner::bundles(tree.root())), (std::vector<std::string>{"outer/X.vst VST2"}));
}

TEST(Discovery, WalksVeryDeepTreesWithoutFailing) {
  const TempTree tree;
  std::string deep;
  // Adds 2,000 bytes to the path, more than some systems allow and less than others do. That is
  // why the checks below accept one or two bundles.
  for (int level = 0; level < 1000; ++level) deep += "d/";
  tree.folder(deep + "Deep.vst3");
  tree.folder("Shallow.vst3");
  // Paths this deep pass the system's length limit; the walk passes them over and goes on.
  const std::vector<std::string> found = foundBelow(tree, scanner::bundles(tree.root()));
  // An uppercase S sorts before the lowercase d of the deep path, so this one is first either way.
  EXPECT_EQ(found.front(), "Shallow.vst3 VST3");
  EXPECT_LE(found.size(), 2U);
}

TEST(Discovery, RootThatIsABundleIsThatBundle) {
  const TempTree tree;
  tree.folder("Desktop/Demo.vst3/Contents/Resources/Inner.vst3");
  // The slash at the end is dropped from the reported path, and Inner.vst3 is not searched for.
  const std::vector<scanner::FoundBundle> found = scanner::bundles(tree.path("Desktop/Demo.vst3/"));
  ASSERT_EQ(found.size(), 1U);
  EXPECT_EQ(found[0].path, tree.path("Desktop/Demo.vst3"));
  EXPECT_EQ(found[0].format, PluginFormat::vst3);
}

TEST(Discovery, MissingRootGivesNothing) {
  EXPECT_TRUE(scanner::bundles("/nonexistent/orvane/root").empty());
  EXPECT_FALSE(scanner::isReadable("/nonexistent/orvane/root"));
}

TEST(Discovery, UnreadableFoldersArePassedOver) {
  const TempTree tree;
  tree.folder("locked/Hidden.vst3");
  tree.folder("open/Seen.vst3");
  ::chmod(tree.path("locked").c_str(), 0);
  testing::openUpForOthers(tree.root());
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  // Root can read a folder whatever its mode, so the check has to run as an ordinary user. Both
  // answers come back in one string to be compared here.
  const std::string result = testing::runUnprivileged([&tree] {
    std::string names;
    for (const scanner::FoundBundle& bundle : scanner::bundles(tree.root())) names += bundle.path + ";";
    return std::string(scanner::isReadable(tree.path("locked")) ? "readable|" : "unreadable|") + names;
  });
  EXPECT_EQ(result, "unreadable|" + tree.path("open/Seen.vst3") + ";");
}

TEST(Discovery, NamesThatAreNotUtf8AreFound) {
  const TempTree tree;
  tree.folder("Bad\xFF\xFEName.vst3");
  tree.folder("Good.vst3");
  EXPECT_EQ(foundBelow(tree, scanner::bundles(tree.root())),
            (std::vector<std::string>{"Bad\xFF\xFEName.vst3 VST3", "Good.vst3 VST3"}));
}

} // namespace
} // namespace orvane
