/*
 * Checks which plugin folders a Mac volume is said to have and in what state each one is. A small
 * notation builds a volume in a temporary folder, standardFolders examines it, and describe turns
 * the answer into lines, so one comparison covers states, paths and order. A table covers the
 * layouts; separate tests cover unusual volume paths, volumes that cannot be opened, and folders
 * closed by permissions, which are examined as an unprivileged user.
 */
#include "MacVolume/StandardFolders.h"

#include "FileSystem/Files.h"
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <ostream>

namespace orvane::MacVolume {
namespace {

using testing::TempTree;

// Starts with a slash because it is appended to a user's folder; the two below are relative to the
// volume.
constexpr const char* plugIns = "/Library/Audio/Plug-Ins";
constexpr const char* machine = "Library/Audio/Plug-Ins";
constexpr const char* avid = "Library/Application Support/Avid/Audio/Plug-Ins";

// Builds the fixture from lines: "name/" a folder, "name" an empty file, "name -> target" a link.
void build(const TempTree& tree, const std::string& volume, const std::vector<std::string>& entries) {
  // Made first, so a case without entries still has an existing, empty volume.
  tree.folder(volume);
  for (const std::string& entry : entries) {
    // Links are recognised before folders because a target may itself end in a slash:
    // "Users/absolute -> /" would otherwise be built as a folder. The 4 below is the length of "
    // -> ". The target is stored as written, so a relative one is resolved from the folder that
    // holds the link.
    const std::size_t arrow = entry.find(" -> ");
    if (arrow != std::string::npos) {
      tree.symlink(volume + "/" + entry.substr(0, arrow), entry.substr(arrow + 4));
    } else if (entry.back() == '/') {
      tree.folder(volume + "/" + entry.substr(0, entry.size() - 1));
    } else {
      tree.file(volume + "/" + entry, "");
    }
  }
}

std::string presenceText(const StandardFolder& folder) {
  switch (folder.presence) {
  case Presence::present: return "present";
  case Presence::absent: return "absent";
  case Presence::unreachable: return "unreachable (" + FileSystem::reasonText(folder.errorCode) + ")";
  }
  // Reached only by a value outside the three enumerators.
  return "?";
}

// One line per folder, "<presence> <path below the volume>", then the Users listing's error.
std::vector<std::string> describe(const Expected<VolumeFolders>& result, const std::string& volume) {
  // A failure becomes a line too, so a case that fails unexpectedly shows its reason in the
  // comparison.
  if (!result) return {"error " + FileSystem::reasonText(result.error().code)};
  std::vector<std::string> lines;
  for (const StandardFolder& folder : result->folders) {
    const bool isBelow = folder.path.compare(0, volume.size() + 1, volume + "/") == 0;
    lines.push_back(presenceText(folder) + " " + (isBelow ? folder.path.substr(volume.size() + 1) : "OUTSIDE " + folder.path));
  }
  // Added only when it differs from the expected place, so the tables need not mention it.
  if (result->usersFolder != volume + "/Users") lines.push_back("users folder " + result->usersFolder);
  if (result->usersListingError != 0) lines.push_back("users unlisted (" + FileSystem::reasonText(result->usersListingError) + ")");
  return lines;
}

struct LayoutCase {
  // Also serves as the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  std::vector<std::string> entries;
  std::vector<std::string> expected;
};

// GoogleTest finds this by its name and prints the case as its short name instead of its contents.
void PrintTo(const LayoutCase& row, std::ostream* out) { *out << row.name; }

// user("ann") gives "Users/ann/Library/Audio/Plug-Ins", without a slash at the end; a case adds
// one to have the folder built.
std::string user(const std::string& name) { return "Users/" + name + plugIns; }

// The expected order is the machine's folder, then the users by byte value, then Avid's. Capitals
// come before small letters, so "Carol" precedes "alice". An ordinary user without the folder is
// listed as absent, while hidden users and Shared appear only when they hold it. A file in the
// way, such as "Library/Audio" or "Users", means absent and is not reported as an error; a link
// whose target is gone is absent as well.
const std::vector<LayoutCase>& layoutCases() {
  static const std::vector<LayoutCase> cases = {
      {"EmptyVolume", {}, {"absent " + std::string(machine), "absent " + std::string(avid)}},
      {"MachineAndAvidFolders",
       {std::string(machine) + "/", std::string(avid) + "/"},
       {"present " + std::string(machine), "present " + std::string(avid)}},
      {"EveryUserInByteOrderMissingOnesIncluded",
       {user("zoe") + "/", user("alice") + "/", "Users/bob/Documents/", user("Carol") + "/", "Users/dave/Library/"},
       {"absent " + std::string(machine), "present " + user("Carol"), "present " + user("alice"), "absent " + user("bob"),
        "absent " + user("dave"), "present " + user("zoe"), "absent " + std::string(avid)}},
      {"HiddenUsersOnlyWhenTheyHoldTheFolder",
       {user(".admin") + "/", "Users/.empty/Library/", "Users/.Trashes/", user("ann") + "/"},
       {"absent " + std::string(machine), "present " + user(".admin"), "present " + user("ann"),
        "absent " + std::string(avid)}},
      {"SharedWithoutTheFolderIsSkipped",
       {"Users/Shared/SC Info/", user("ann") + "/"},
       {"absent " + std::string(machine), "present " + user("ann"), "absent " + std::string(avid)}},
      {"SharedWithTheFolderIsRead",
       {user("Shared") + "/", "Users/ann/"},
       {"absent " + std::string(machine), "present " + user("Shared"), "absent " + user("ann"),
        "absent " + std::string(avid)}},
      {"FilesAndLinksInUsersAreNoUsers",
       {"Users/.localized", "Users/notes.txt", "elsewhere/Library/Audio/Plug-Ins/", "Users/linked -> ../elsewhere",
        "Users/absolute -> /", "Users/real/"},
       {"absent " + std::string(machine), "absent " + user("real"), "absent " + std::string(avid)}},
      // Something that is not a folder at a standard path is read, so the reader says what it is.
      {"FileAtAStandardPathIsPresent", {std::string(machine)}, {"present " + std::string(machine), "absent " + std::string(avid)}},
      {"FileOnTheWayIsAbsent", {"Library/Audio", "Users"}, {"absent " + std::string(machine), "absent " + std::string(avid)}},
      {"LinkedStandardFolderIsFollowed",
       {"Elsewhere/Plug-Ins/", "Library/Audio/Plug-Ins -> ../../Elsewhere/Plug-Ins", "Library/Application Support/Avid/Audio/Plug-Ins -> gone"},
       {"present " + std::string(machine), "absent " + std::string(avid)}},
  };
  return cases;
}

class VolumeLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(VolumeLayoutTest, ListsTheStandardFoldersInOrder) {
  const TempTree tree;
  build(tree, "Macintosh HD", GetParam().entries);
  // The same absolute path goes to both calls below, so describe can cut it off and the table can
  // hold paths relative to the volume.
  const std::string volume = tree.path("Macintosh HD");
  EXPECT_EQ(describe(standardFolders(volume), volume), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(MacVolume, VolumeLayoutTest, ::testing::ValuesIn(layoutCases()),
                         [](const auto& row) { return row.param.name; });

TEST(MacVolume, SnapshotFolderWithTrailingSlashesJoinsCleanly) {
  const TempTree tree;
  const std::string volume = tree.path("Backups.backupdb/Studio/2024-05-01-101500/Macintosh HD - Data");
  build(tree, "Backups.backupdb/Studio/2024-05-01-101500/Macintosh HD - Data", {std::string(machine) + "/", user("sam") + "/"});
  // Only the call under test gets the extra slashes. If they stayed in its answers, the paths
  // would no longer match the plain volume path and the lines would read OUTSIDE.
  EXPECT_EQ(describe(standardFolders(volume + "//"), volume),
            (std::vector<std::string>{"present " + std::string(machine), "present " + user("sam"), "absent " + std::string(avid)}));

  // Trimming the root must leave its one slash. The machine running the test may have users of its
  // own, so only the first and last folders are compared, whose places do not depend on them.
  const Expected<VolumeFolders> root = standardFolders("/");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->folders.front().path, "/Library/Audio/Plug-Ins");
  EXPECT_EQ(root->folders.back().path, "/Library/Application Support/Avid/Audio/Plug-Ins");
  EXPECT_EQ(root->usersFolder, "/Users");
}

TEST(MacVolume, VolumeThatIsNotAFolderFails) {
  const TempTree tree;
  tree.file("disk.dmg", "");
  // An empty path fails like a missing one. A path that leads through a file gives ENOTDIR, the
  // same as the file itself.
  const struct {
    std::string path;
    int error;
  } cases[] = {{tree.path("gone"), ENOENT}, {"", ENOENT}, {tree.path("disk.dmg"), ENOTDIR}, {tree.path("disk.dmg/Users"), ENOTDIR}};
  for (const auto& row : cases) {
    const Expected<VolumeFolders> result = standardFolders(row.path);
    // Ends the test here on an unexpected success, since the next line reads an error that would
    // not be there.
    ASSERT_FALSE(result) << row.path;
    EXPECT_EQ(result.error().code, row.error) << row.path;
  }
}

// A Mac disk mounted here keeps the Mac's owners: its users' folders are mode 0700 and belong
// to no one on this machine.
TEST(MacVolume, FoldersAnUnprivilegedUserCannotSearchAreUnreachable) {
  const TempTree tree;
  // Alice and .hidden stay open and hold the folder. Carol and .admin have none, but once locked
  // that cannot be told from outside, so both are expected as unreachable. An open hidden user
  // without the folder would be left out instead.
  build(tree, "mac", {"Library/Audio/", user("alice") + "/", user("bob") + "/", user(".hidden") + "/", "Users/.admin/", "Users/carol/"});
  const std::string volume = tree.path("mac");
  // Library itself stays open, so Avid's folder can still be found absent while the one below
  // Library/Audio cannot be judged.
  for (const char* locked : {"Library/Audio", "Users/bob", "Users/.admin", "Users/carol"}) {
    ::chmod((volume + "/" + locked).c_str(), 0700);
  }
  testing::openUpForOthers(volume + "/Users");
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  // Used twice: it examines the disk anew on each run, so the second run sees the changed mode of
  // Users.
  const auto run = [&volume] {
    std::string text;
    for (const std::string& line : describe(standardFolders(volume), volume)) text += line + "\n";
    return text;
  };
  EXPECT_EQ(testing::runUnprivileged(run),
            "unreachable (permission denied) Library/Audio/Plug-Ins\n"
            "unreachable (permission denied) Users/.admin/Library/Audio/Plug-Ins\n"
            "present Users/.hidden/Library/Audio/Plug-Ins\n"
            "present Users/alice/Library/Audio/Plug-Ins\n"
            "unreachable (permission denied) Users/bob/Library/Audio/Plug-Ins\n"
            "unreachable (permission denied) Users/carol/Library/Audio/Plug-Ins\n"
            "absent Library/Application Support/Avid/Audio/Plug-Ins\n");

  // Users that can be searched but not listed: the users' folders cannot be known.
  ::chmod((volume + "/Users").c_str(), 0311);
  // Every user line is gone, even for alice, whose folder could still be reached by name, because
  // the names come from the listing. The two fixed folders need no listing and are reported as
  // before, and the listing's error is added as a line of its own.
  EXPECT_EQ(testing::runUnprivileged(run),
            "unreachable (permission denied) Library/Audio/Plug-Ins\n"
            "absent Library/Application Support/Avid/Audio/Plug-Ins\n"
            "users unlisted (permission denied)\n");
}

} // namespace
} // namespace orvane::MacVolume
