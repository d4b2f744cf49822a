// The terminal report on a Mac disk mounted here: "--volume" reads its standard folders, roots
// that overlap count each bundle once, and whatever could not be read is named after the report.
#include "InProcessReport.h"

#include "BundleKit/MachOImage.h"
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <ostream>

namespace orvane {
namespace {

using testing::ProgramResult;
using testing::TempTree;

const std::string dash = " \xE2\x80\x94 ";
const std::string machine = "Library/Audio/Plug-Ins";
const std::string avid = "Library/Application Support/Avid/Audio/Plug-Ins";

std::string user(const std::string& name) { return "Users/" + name + "/Library/Audio/Plug-Ins"; }

// `text` with every "<v>" replaced by `volume`.
std::string at(std::string text, const std::string& volume) {
  // The search goes on behind the inserted path, so a volume path that itself held "<v>" would not
  // be replaced again without end.
  for (std::size_t found = text.find("<v>"); found != std::string::npos; found = text.find("<v>", found + volume.size())) {
    text.replace(found, 3, volume);
  }
  return text;
}

// Gives "" when the report has no such line, which differs from a line that is there but names no
// folder ("Folders: "). If no line break follows, the rest of the report is returned.
std::string foldersLine(const std::string& report) {
  const std::size_t start = report.find("Folders: ");
  return start == std::string::npos ? "" : report.substr(start, report.find('\n', start) - start);
}

// The bundle names of a JSON report, sorted.
std::vector<std::string> bundleNames(const std::string& json) {
  // Duplicates are kept, so a bundle reported twice makes the comparison with the expected names
  // fail.
  std::vector<std::string> names;
  for (const nlohmann::json& plugin : nlohmann::json::parse(json)) names.push_back(plugin["bundleName"]);
  std::sort(names.begin(), names.end());
  return names;
}

struct VolumeCase {
  // Used as the test's name, so it must be unique and hold only letters, digits and underscores.
  std::string name;
  std::vector<std::string> bundles; ///< below the volume; "folder/" makes an empty folder
  std::vector<std::string> arguments; ///< after "--scan", "<v>" standing for the volume
  // Written without the "Folders: " prefix and with "<v>" for the volume; empty means that the
  // line is printed with nothing after the prefix.
  std::string folders;              ///< the "Folders:" line
  // Must be listed in sorted order, because it is compared with the sorted result of
  // `bundleNames`.
  std::vector<std::string> found;   ///< the bundle names reported
};

// GoogleTest finds this through the type's namespace and prints the row's name on failure instead
// of a dump of its bytes.
void PrintTo(const VolumeCase& row, std::ostream* out) { *out << row.name; }

class VolumeLayout : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeLayout, ReadsTheStandardFoldersThatAreThere) {
  const TempTree tree;
  // The space in the name checks that a volume path with spaces is taken and printed whole.
  const std::string volume = tree.folder("Macintosh HD");
  for (const std::string& entry : GetParam().bundles) {
    if (entry.ends_with("/")) {
      tree.folder("Macintosh HD/" + entry);
    } else {
      tree.bundle("Macintosh HD/" + entry, "", "E", BundleKit::thinHeader(BundleKit::sliceX86_64));
    }
  }
  std::vector<std::string> arguments = {"--scan"};
  for (const std::string& argument : GetParam().arguments) arguments.push_back(at(argument, volume));
  const ProgramResult text = testing::report(arguments);
  EXPECT_EQ(text.exitStatus, 0) << text.err;
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(foldersLine(text.out), at("Folders: " + GetParam().folders, volume));
  EXPECT_EQ(text.out.find("Could not read"), std::string::npos) << text.out;
  // The same arguments run a second time as JSON, so the folders come from the text report and the
  // bundles from this one.
  arguments.push_back("--json");
  EXPECT_EQ(bundleNames(testing::report(arguments).out), GetParam().found);
}

// A volume stands for its machine folder, then the users' folders by name, then the Avid folder,
// with those that do not exist left out. Roots keep the order of the arguments and may repeat: in
// "FoldersBesideAndOverlapping" the machine folder is printed twice and M.vst3 lies below three of
// the four roots, yet it is found once. "Shared" and hidden users count as soon as they have a
// plug-in folder.
INSTANTIATE_TEST_SUITE_P(
    CommandLineScan, VolumeLayout,
    ::testing::Values(
        VolumeCase{"EveryStandardFolder",
                   {machine + "/VST3/M.vst3", user("bob") + "/Components/B.component", user("alice") + "/CLAP/A.clap",
                    avid + "/X.aaxplugin"},
                   {"--volume", "<v>"},
                   "<v>/" + machine + ", <v>/" + user("alice") + ", <v>/" + user("bob") + ", <v>/" + avid,
                   {"A.clap", "B.component", "M.vst3", "X.aaxplugin"}},
        VolumeCase{"UsersWithoutPluginsAndMissingFolders",
                   {user("zoe") + "/Z.vst", "Users/yann/Documents/", "Users/Shared/SC Info/", "Users/.Trashes/"},
                   {"--volume=<v>"},
                   "<v>/" + user("zoe"),
                   {"Z.vst"}},
        VolumeCase{"HiddenUserWithPlugins", {user(".admin") + "/H.vst", user("Shared") + "/S.vst"}, {"--volume", "<v>/"},
                   "<v>/" + user(".admin") + ", <v>/" + user("Shared"), {"H.vst", "S.vst"}},
        VolumeCase{"NoStandardFolderReadsNothing", {"Applications/Host.app/Contents/PlugIns/In.vst3"}, {"--volume", "<v>"}, "", {}},
        // Pointing at the volume root walks it all, applications included: the volume is the way.
        VolumeCase{"VolumeRootAsAFolder", {"Applications/Host.app/Contents/PlugIns/In.vst3", machine + "/M.vst"}, {"<v>"}, "<v>",
                   {"In.vst3", "M.vst"}},
        VolumeCase{"FoldersBesideAndOverlapping",
                   {machine + "/VST3/M.vst3", machine + "/VST/N.vst", "Extra/E.clap"},
                   {"<v>/" + machine + "/VST3", "--volume", "<v>", "<v>/Extra", "<v>/" + machine},
                   "<v>/" + machine + "/VST3, <v>/" + machine + ", <v>/Extra, <v>/" + machine,
                   {"E.clap", "M.vst3", "N.vst"}},
        VolumeCase{"TwoVolumesInOrder",
                   {"Snapshot/" + machine + "/Old.vst", machine + "/New.vst"},
                   {"--volume", "<v>", "--volume", "<v>/Snapshot"},
                   "<v>/" + machine + ", <v>/Snapshot/" + machine,
                   {"New.vst", "Old.vst"}}),
    [](const auto& row) { return row.param.name; });

// Both roots lead to the same folder on disk, one of them through a link. One entry must remain,
// and its path must go through the link, because that root was given first, not through the real
// location.
TEST(CommandLineScan, BundleThroughTwoRootsIsReportedFromTheFirst) {
  const TempTree tree;
  tree.bundle("Mac/Library/Audio/Plug-Ins/VST3/Dup.vst3", "Dup", "E", BundleKit::thinHeader(BundleKit::sliceX86_64));
  tree.symlink("Linked", tree.path("Mac/Library/Audio/Plug-Ins"));
  const ProgramResult result = testing::report({"--scan", tree.path("Linked"), "--volume", tree.path("Mac"), "--json"});
  const nlohmann::json parsed = nlohmann::json::parse(result.out);
  ASSERT_EQ(parsed.size(), 1U);
  EXPECT_EQ(parsed[0]["path"], tree.path("Linked/VST3/Dup.vst3"));
}

// A Mac disk as this machine's users see it: the Mac's owners, each ~/Library mode 0700, and a
// vendor folder locked below a readable root, plus a path past the system's limit.
class UnreadableMacDisk : public ::testing::Test {
protected:
  // Builds one obstacle of each kind beside readable bundles. Root ignores file modes, so the
  // tests need a user without privileges and are skipped where there is none.
  void SetUp() override {
    ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
    volume = tree.folder("mac");
    const auto intel = BundleKit::thinHeader(BundleKit::sliceX86_64);
    tree.bundle("mac/" + machine + "/VST/Old.vst", "Old", "E", intel);
    tree.bundle("mac/" + user("alice") + "/VST3/Alice.vst3", "Alice", "E", intel);
    tree.bundle("mac/" + user("bob") + "/VST3/Bob.vst3", "Bob", "E", intel);
    tree.bundle("mac/" + avid + "/Locked Vendor/Pro.aaxplugin", "Pro", "E", intel);
    std::vector<std::string> chain;
    std::string below;
    // Adds names for as long as the path stays below 4096 characters, counting 251 for a slash and
    // 250 letters. With a volume path of 50 characters the start is 50 + 1 + 22 = 73; 16 names
    // give 4089, and a 17th would give 4340, so the loop ends at 16.
    while (volume.size() + 1 + machine.size() + below.size() + 251 < 4096) {
      chain.push_back(std::string(250, 'd'));
      below += "/" + chain.back();
    }
    // This one more name takes the path over the limit, so the folder above it can still be named
    // in full and this one cannot.
    chain.push_back(std::string(250, 'z'));
    // The names are passed separately because the joined path is too long for a single system
    // call.
    tree.folderChain("mac/" + machine, chain);
    tooLong = volume + "/" + machine + below + "/" + chain.back();
    testing::openUpForOthers(volume + "/" + user("alice"));
    // Opened before the vendor folder below it gets mode 0700, so that the lock is the last change
    // to that folder.
    testing::openUpForOthers(volume + "/" + avid);
    ::chmod((volume + "/Users/bob/Library").c_str(), 0700);
    ::chmod((volume + "/" + avid + "/Locked Vendor").c_str(), 0700);
  }

  std::string lines(const std::string& text) const { return at(text, volume); }

  TempTree tree;
  std::string volume;
  // The full path expected in the message. It already starts with the real volume path, so `lines`
  // has nothing to replace in it.
  std::string tooLong;
};

TEST_F(UnreadableMacDisk, NamesEachFolderNotReadInTextAndJson) {
  // Bob's folder comes first although it is the third root, ahead of the long path inside the
  // first one. It is named by its plug-in folder, while the lock sits higher up, on his Library.
  const std::string expected = lines("Could not read <v>/" + user("bob") + dash + "permission denied.\n" +
                                     "Could not read " + tooLong + dash + "path too long.\n" +
                                     "Could not read <v>/" + avid + "/Locked Vendor" + dash + "permission denied.\n");
  const ProgramResult text = testing::reportUnprivileged({"--scan", "--volume", volume, "--all"});
  EXPECT_EQ(text.exitStatus, 0);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(foldersLine(text.out), lines("Folders: <v>/" + machine + ", <v>/" + user("alice") + ", <v>/" + user("bob") +
                                         ", <v>/" + avid));
  // The notes must be the very end of the report, set off by one blank line.
  EXPECT_TRUE(text.out.ends_with("\n\n" + expected)) << text.out;

  // Lost plug-ins were found and folders were left unread: the status is 2, so a finding outranks
  // the incomplete reading that gives 3 in the next test. The notes go to standard error, which
  // keeps the JSON on standard output parseable.
  const ProgramResult json = testing::reportUnprivileged({"--scan", "--volume", volume, "--json", "--fail-on", "lost"});
  EXPECT_EQ(json.exitStatus, 2);
  EXPECT_EQ(bundleNames(json.out), (std::vector<std::string>{"Alice.vst3", "Old.vst"}));
  EXPECT_EQ(json.err, expected);

  // Alice's folder alone holds nothing locked, so no note may appear in either stream, even though
  // the same disk has unreadable folders elsewhere.
  const ProgramResult readable = testing::reportUnprivileged({"--scan", volume + "/" + user("alice"), "--fail-on", "affected"});
  EXPECT_EQ(readable.exitStatus, 2);
  EXPECT_EQ(readable.err, "");
  EXPECT_EQ(readable.out.find("Could not read"), std::string::npos);
}

TEST_F(UnreadableMacDisk, CouldNotReadSomeFolderIsStatusThree) {
  tree.folder("mac/" + user("carol") + "/Fine.clap");
  ::chmod((volume + "/" + machine + "/VST").c_str(), 0700);
  ::chmod((volume + "/Users/alice").c_str(), 0700);
  // Old.vst and Alice.vst3 are out of reach now: nothing lost is seen, but not all was read.
  const ProgramResult result = testing::reportUnprivileged({"--scan", "--volume", volume, "--csv", "--fail-on=lost"});
  // With `--fail-on`, a scan that finds nothing but could not read everything must not pass as 0.
  EXPECT_EQ(result.exitStatus, 3) << result.out << result.err;
  // Searched for line by line, because the obstacles from `SetUp` add notes of their own to the
  // same stream.
  EXPECT_NE(result.err.find(lines("Could not read <v>/" + machine + "/VST" + dash + "permission denied.\n")), std::string::npos);
  EXPECT_NE(result.err.find(lines("Could not read <v>/" + user("alice") + dash + "permission denied.\n")), std::string::npos);
}

// Mode 0311 lets others pass through Users but not list it, so the names of the users cannot be
// learned. One note for Users then takes the place of the note for Bob, and comes first as his
// did.
TEST_F(UnreadableMacDisk, UsersThatCannotBeListedAreNamedWhereTheirFoldersWouldBe) {
  ::chmod((volume + "/Users").c_str(), 0311);
  const ProgramResult result = testing::reportUnprivileged({"--scan", "--volume", volume, "--json"});
  // Without `--fail-on`, unread folders do not change the status.
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, lines("Could not read <v>/Users" + dash + "permission denied.\n" +
                              "Could not read " + tooLong + dash + "path too long.\n" +
                              "Could not read <v>/" + avid + "/Locked Vendor" + dash + "permission denied.\n"));
}

} // namespace
} // namespace orvane
