/*
 * Checks where mounted Mac volumes are looked for and which folders count as one. Each search test
 * builds a tree of mount points in a temporary folder, runs findMacVolumes over chosen roots and
 * compares one line per volume, which fixes names, paths and order together. The last test repeats
 * the search as an unprivileged user, because permission bits do not hold root back.
 */
#include "MacVolume/FoundVolumes.h"

#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orvane::MacVolume {
namespace {

using testing::TempTree;

constexpr const char* plugIns = "Library/Audio/Plug-Ins";

// "<name> <path below the fixture>" per volume.
std::vector<std::string> describe(const std::vector<FoundVolume>& volumes, const TempTree& tree) {
  std::vector<std::string> lines;
  for (const FoundVolume& volume : volumes) {
    // The slash is part of the comparison, so a neighbouring folder whose name merely starts like
    // the fixture's is marked OUTSIDE.
    const bool isBelow = volume.path.compare(0, tree.root().size() + 1, tree.root() + "/") == 0;
    lines.push_back(volume.name + " " + (isBelow ? volume.path.substr(tree.root().size() + 1) : "OUTSIDE " + volume.path));
  }
  return lines;
}

TEST(FoundVolumes, SearchRootsFollowTheDesktopsConventions) {
  EXPECT_EQ(mountSearchRoots("ann"), (std::vector<std::string>{"/media/ann", "/run/media/ann", "/mnt", "/Volumes"}));
  // Without a user name the two per-user folders drop out.
  EXPECT_EQ(mountSearchRoots(""), (std::vector<std::string>{"/mnt", "/Volumes"}));
  // The other entries depend on who runs the test, so only the last one is compared.
  EXPECT_EQ(mountSearchRootsForCurrentUser().back(), "/Volumes");
}

TEST(FoundVolumes, OffersFoldersThatHoldAStandardFolderInRootOrder) {
  const TempTree tree;
  // Mounted by the desktop: a Mac system disk, a Mac data volume with a user's plugins only,
  // an AAX-only volume, and disks that are no Mac volumes.
  tree.folder(std::string("media/ann/Macintosh HD/") + plugIns);
  // There is no machine-wide folder here; one user's plugin folder is enough for the volume to be
  // offered.
  tree.folder(std::string("media/ann/Macintosh HD - Data/Users/ann/") + plugIns);
  tree.folder("media/ann/ProTools/Library/Application Support/Avid/Audio/Plug-Ins");
  tree.folder("media/ann/USB STICK/Music");
  // Ends one level above Plug-Ins, so it does not count.
  tree.folder("media/ann/Half/Library/Audio");
  // Holds the right folder, yet a hidden entry is not offered.
  tree.folder(std::string("media/ann/.hidden/") + plugIns);
  tree.file("media/ann/notes.txt", "");
  tree.symlink("media/ann/Linked", tree.path("media/ann/Macintosh HD"));
  // Mounted by hand: straight at /mnt, and a backup below it.
  tree.folder(std::string("mnt/") + plugIns);
  tree.folder(std::string("mnt/backup/") + plugIns);
  // The same disk reached twice is offered once, where first found.
  tree.symlink("run/media/ann", tree.path("media/ann"));

  // The slash after "mnt" is deliberate: the root's own path comes back as given, its name is
  // still "mnt", and "mnt/backup" is joined with a single slash. "Volumes" was never created and
  // adds nothing.
  const std::vector<std::string> roots = {tree.path("media/ann"), tree.path("run/media/ann"), tree.path("mnt/"),
                                          tree.path("Volumes")};
  EXPECT_EQ(describe(findMacVolumes(roots), tree),
            (std::vector<std::string>{"Macintosh HD media/ann/Macintosh HD", "Macintosh HD - Data media/ann/Macintosh HD - Data",
                                      "ProTools media/ann/ProTools", "mnt mnt/", "backup mnt/backup"}));
  EXPECT_TRUE(findMacVolumes({}).empty());
}

TEST(FoundVolumes, FoldersAnUnprivilegedUserCannotReadAreNotOffered) {
  const TempTree tree;
  // Mode 0311 below lets others enter "closed" but not list it, so "Inside" cannot be discovered.
  tree.folder(std::string("closed/Inside/") + plugIns);
  // This one can be seen in the listing of "open", but mode 0700 keeps others from looking inside
  // for a standard folder.
  tree.folder(std::string("open/Locked/") + plugIns);
  tree.folder(std::string("open/Mac/") + plugIns);
  ::chmod(tree.path("closed").c_str(), 0311);
  ::chmod(tree.path("open/Locked").c_str(), 0700);
  testing::openUpForOthers(tree.path("open"));
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  // The search itself has to run inside the callback, and its result comes back as plain text.
  const std::string found = testing::runUnprivileged([&tree] {
    std::string text;
    for (const std::string& line : describe(findMacVolumes({tree.path("closed"), tree.path("open")}), tree)) text += line + "\n";
    return text;
  });
  EXPECT_EQ(found, "Mac open/Mac\n");
}

} // namespace
} // namespace orvane::MacVolume
