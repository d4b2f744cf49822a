/*
 * Builds plug-in bundles on disk and checks the record that scanner::inspect makes of them: name,
 * executable, verdict, version, identifier and problem. Small helpers write the Info.plist and
 * executables into a temporary tree; a table of cases then drives one test, which inspects every
 * bundle both by path and through its open parent folder and expects equal records. Permission
 * tests do their inspection through testing::runUnprivileged, since root is not held back by mode
 * bits. The remaining tests cover device nodes, the path length limit and how the stem is cut.
 */
#include "Scanner/Inspection.h"

#include "FileSystem/DirectoryListing.h"

#include "BundleKit/BundleWriter.h"
#include "BundleKit/MachOImage.h"
#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

namespace orvane {
namespace {

using BundleKit::InfoPlist;
using testing::TempTree;

// Headers alone are enough for a verdict, so the executables in these tests carry no code: a fat
// header naming two slices reads as universal, a thin one for x86_64 as intel.
const std::vector<std::uint8_t> universal = BundleKit::fatHeader({BundleKit::sliceX86_64, BundleKit::sliceArm64});
const std::vector<std::uint8_t> intel = BundleKit::thinHeader(BundleKit::sliceX86_64);

// Writes the bundle's pieces below `bundle`.
void plist(const std::string& bundle, const InfoPlist& info, BundleKit::PlistForm form = BundleKit::PlistForm::xml) {
  BundleKit::makeDirectories(bundle + "/Contents");
  if (form == BundleKit::PlistForm::xml) BundleKit::writeFile(bundle + "/Contents/Info.plist", info.xml());
  else BundleKit::writeFile(bundle + "/Contents/Info.plist", info.binary());
}

// Takes the text as it is, which lets a case supply a property list that is malformed or has the
// wrong kind of root.
void rawPlist(const std::string& bundle, const std::string& text) {
  BundleKit::makeDirectories(bundle + "/Contents");
  BundleKit::writeFile(bundle + "/Contents/Info.plist", text);
}

// Can be called repeatedly for one bundle to put several files side by side in Contents/MacOS,
// which the cases about choosing an executable depend on.
void executable(const std::string& bundle, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  BundleKit::makeDirectories(bundle + "/Contents/MacOS");
  BundleKit::writeFile(bundle + "/Contents/MacOS/" + name, bytes, 0755);
}

struct Expected {
  std::string name;
  // nullopt means no file was chosen. A file that was chosen but could not be read is still named
  // here.
  std::optional<std::string> executable;
  Verdict verdict;
  std::optional<std::string> problem;
  // A row that leaves out the version and identifier asserts that the record has neither; it does
  // not skip the check.
  std::optional<std::string> version = std::nullopt;
  std::optional<std::string> identifier = std::nullopt;
};

struct InspectionCase {
  const char* label;
  // Runs when the bundle folder already exists and is empty, and adds whatever the case needs.
  std::function<void(const std::string& bundle)> build;
  Expected expected;
};

class Inspection : public ::testing::TestWithParam<InspectionCase> {};

TEST_P(Inspection, BuildsTheRecord) {
  const TempTree tree;
  // All cases share this folder name, so "Alpha Synth" is both the name used when the Info.plist
  // gives none and the executable name tried when the declared one is absent.
  const std::string bundle = tree.path("Alpha Synth.vst3");
  // The bundleVanished case relies on the folder being empty here, as rmdir removes only empty
  // folders.
  BundleKit::makeDirectories(bundle);
  GetParam().build(bundle);

  const Plugin plugin = scanner::inspect(bundle, PluginFormat::vst3);
  // Looked up from the open folder the bundle lies in, a scan's way, its files give the same.
  const FileSystem::OpenFolder folder(tree.root());
  // Stops the test if the parent did not open, as the comparison below would then say nothing
  // about the bundle.
  ASSERT_EQ(folder.error(), 0);
  EXPECT_EQ(scanner::inspect(folder, bundle, PluginFormat::vst3), plugin);
  const Expected& expected = GetParam().expected;
  EXPECT_EQ(plugin.path, bundle);
  EXPECT_EQ(plugin.bundleName, "Alpha Synth.vst3");
  EXPECT_EQ(plugin.format, PluginFormat::vst3);
  EXPECT_EQ(plugin.name, expected.name);
  EXPECT_EQ(plugin.executable, expected.executable);
  EXPECT_EQ(plugin.verdict, expected.verdict);
  // Architectures are present exactly when the verdict is something other than unreadable; an
  // unreadable record holds nullopt rather than an empty list.
  EXPECT_EQ(plugin.archs.has_value(), expected.verdict != Verdict::unreadable);
  EXPECT_EQ(plugin.problem, expected.problem);
  EXPECT_EQ(plugin.version, expected.version);
  EXPECT_EQ(plugin.identifier, expected.identifier);
  // Inspection looks at one bundle by itself, so a fresh record has no siblings.
  EXPECT_TRUE(plugin.siblings.empty());
}

// Together the rows fix how the executable is chosen: a declared name that exists wins, then a
// file named like the bundle's stem, then a lone visible entry. An Info.plist problem is reported
// ahead of a missing executable.
INSTANTIATE_TEST_SUITE_P(
    Bundles, Inspection,
    ::testing::Values(
        InspectionCase{"wellFormed",
                       [](const std::string& b) {
                         // CFBundleName beats the stem, and the short version string beats
                         // CFBundleVersion. The identifier keeps its surrounding spaces, unlike
                         // the name and version in later rows.
                         plist(b, InfoPlist()
                                      .set("CFBundleExecutable", "Alpha Synth")
                                      .set("CFBundleName", "Alpha")
                                      .set("CFBundleIdentifier", " com.example.alpha ")
                                      .set("CFBundleShortVersionString", "2.1.0")
                                      .set("CFBundleVersion", "2100"));
                         executable(b, "Alpha Synth", universal);
                       },
                       {"Alpha", "Alpha Synth", Verdict::universal, std::nullopt, "2.1.0", " com.example.alpha "}},
        InspectionCase{"binaryPlist",
                       [](const std::string& b) {
                         // With no short version, CFBundleVersion is used up to its first comma,
                         // so "1, 4, 2, 0" gives "1".
                         plist(b, InfoPlist().set("CFBundleExecutable", "Engine").set("CFBundleVersion", "1, 4, 2, 0"),
                               BundleKit::PlistForm::binary);
                         executable(b, "Engine", intel);
                       },
                       {"Alpha Synth", "Engine", Verdict::intel, std::nullopt, "1"}},
        InspectionCase{"declaredMissingStemWins",
                       [](const std::string& b) {
                         // The declared file does not exist, so the stem decides. "Other" is there
                         // to show that a second file does not disturb that choice, and the wrong
                         // declaration is not reported as a problem.
                         plist(b, InfoPlist().set("CFBundleExecutable", "Missing"));
                         executable(b, "Alpha Synth", universal);
                         executable(b, "Other", intel);
                       },
                       {"Alpha Synth", "Alpha Synth", Verdict::universal, std::nullopt}},
        InspectionCase{"hiddenEntryIgnored",
                       [](const std::string& b) {
                         // If the hidden file counted, there would be two candidates and no
                         // choice, as in the next row.
                         executable(b, ".DS_Store", {});
                         executable(b, "Engine", intel);
                       },
                       {"Alpha Synth", "Engine", Verdict::intel, std::nullopt}},
        InspectionCase{"twoUndeclaredFiles",
                       [](const std::string& b) {
                         // Neither file is declared or matches the stem, so none is picked,
                         // although both could be read.
                         executable(b, "A", intel);
                         executable(b, "B", intel);
                       },
                       {"Alpha Synth", std::nullopt, Verdict::unreadable, "No executable in Contents/MacOS"}},
        InspectionCase{"noContentsAtAll", [](const std::string&) {},
                       {"Alpha Synth", std::nullopt, Verdict::unreadable, "No executable in Contents/MacOS"}},
        InspectionCase{"arrayPlistKeepsVerdict",
                       [](const std::string& b) {
                         // Valid XML, but the root is an array and not a dictionary. That is
                         // reported as a problem while the verdict still comes from the
                         // executable.
                         rawPlist(b, R"(<plist version="1.0"><array/></plist>)");
                         executable(b, "Alpha Synth", intel);
                       },
                       {"Alpha Synth", "Alpha Synth", Verdict::intel, "Info.plist could not be read"}},
        InspectionCase{"plistProblemComesFirst",
                       [](const std::string& b) { rawPlist(b, "garbage"); },
                       {"Alpha Synth", std::nullopt, Verdict::unreadable, "Info.plist could not be read"}},
        InspectionCase{"scriptIsNotMachO",
                       [](const std::string& b) {
                         // The file can be read but starts with "#!" instead of a Mach-O magic
                         // number. This gives "is not a Mach-O binary", as an empty file does;
                         // "could not be read" is kept for entries whose content is not obtained.
                         executable(b, "Engine", std::vector<std::uint8_t>{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h',
                                                                           '\n', 'e', 'x', 'i', 't', '\n'});
                       },
                       {"Alpha Synth", "Engine", Verdict::unreadable, "Engine is not a Mach-O binary"}},
        InspectionCase{"emptyExecutable", [](const std::string& b) { executable(b, "Engine", {}); },
                       {"Alpha Synth", "Engine", Verdict::unreadable, "Engine is not a Mach-O binary"}},
        InspectionCase{"executableIsAFolder",
                       [](const std::string& b) { BundleKit::makeDirectories(b + "/Contents/MacOS/Engine"); },
                       {"Alpha Synth", "Engine", Verdict::unreadable, "Engine could not be read"}},
        InspectionCase{"executableIsAFifo",
                       [](const std::string& b) {
                         // Opening a FIFO for reading normally blocks until a writer turns up, so
                         // an inspection that simply opened the entry would hang the test here.
                         BundleKit::makeDirectories(b + "/Contents/MacOS");
                         ::mkfifo((b + "/Contents/MacOS/Engine").c_str(), 0644);
                       },
                       {"Alpha Synth", "Engine", Verdict::unreadable, "Engine could not be read"}},
        InspectionCase{"executableLinksToDevZero",
                       [](const std::string& b) {
                         // /dev/zero has no end, so reading through this link to the end would not
                         // finish. The entry is still chosen and named in the problem.
                         BundleKit::makeDirectories(b + "/Contents/MacOS");
                         ::symlink("/dev/zero", (b + "/Contents/MacOS/Engine").c_str());
                       },
                       {"Alpha Synth", "Engine", Verdict::unreadable, "Engine could not be read"}},
        InspectionCase{"plistIsAFifo",
                       [](const std::string& b) {
                         // An Info.plist that is not a regular file counts as absent: the name
                         // falls back to the stem and no problem is recorded, in contrast to a
                         // file with bad content.
                         BundleKit::makeDirectories(b + "/Contents");
                         ::mkfifo((b + "/Contents/Info.plist").c_str(), 0644);
                         executable(b, "Alpha Synth", intel);
                       },
                       {"Alpha Synth", "Alpha Synth", Verdict::intel, std::nullopt}},
        InspectionCase{"plistLinksToDevZero",
                       [](const std::string& b) {
                         // The same holds when the special file is reached through a link.
                         BundleKit::makeDirectories(b + "/Contents");
                         ::symlink("/dev/zero", (b + "/Contents/Info.plist").c_str());
                         executable(b, "Alpha Synth", intel);
                       },
                       {"Alpha Synth", "Alpha Synth", Verdict::intel, std::nullopt}},
        InspectionCase{"plistIsAFolder",
                       [](const std::string& b) {
                         BundleKit::makeDirectories(b + "/Contents/Info.plist");
                         executable(b, "Alpha Synth", intel);
                       },
                       {"Alpha Synth", "Alpha Synth", Verdict::intel, std::nullopt}},
        InspectionCase{"hugePlist",
                       [](const std::string& b) {
                         BundleKit::makeDirectories(b + "/Contents");
                         // 300ULL << 20 is 314,572,800 bytes, beginning with "<p". Being a regular
                         // file, it is reported as a problem, unlike the FIFO, device and folder
                         // above, and the verdict is unaffected.
                         BundleKit::writeSparseExecutable(b + "/Contents/Info.plist", {'<', 'p'}, 300ULL << 20);
                         executable(b, "Alpha Synth", intel);
                       },
                       {"Alpha Synth", "Alpha Synth", Verdict::intel, "Info.plist could not be read"}},
        InspectionCase{"blankNameUsesStem",
                       [](const std::string& b) {
                         // A name of only spaces and tabs counts as missing. Nothing stands before
                         // the first comma of ",,,", so the record has no version at all instead
                         // of an empty one.
                         plist(b, InfoPlist().set("CFBundleName", " \t ").set("CFBundleVersion", ",,,"));
                         executable(b, "Alpha Synth", universal);
                       },
                       {"Alpha Synth", "Alpha Synth", Verdict::universal, std::nullopt}},
        InspectionCase{"nameKeepsLineBreak",
                       [](const std::string& b) {
                         // Trimming takes the leading space off the name but leaves the line
                         // break. The short version is an integer, not a string, so it is passed
                         // over and " 7 " is used, trimmed to "7".
                         plist(b, InfoPlist().set("CFBundleName", " Alpha\n").setInteger("CFBundleShortVersionString", 3).set("CFBundleVersion", " 7 "));
                         executable(b, "Alpha Synth", universal);
                       },
                       {"Alpha\n", "Alpha Synth", Verdict::universal, std::nullopt, "7"}},
        InspectionCase{"plistLinksOutOfTheBundle",
                       [](const std::string& b) {
                         // The target lies beside the bundle, in "Alpha Synth.vst3.elsewhere". The
                         // link is followed, and its declared "Engine" then wins over the file
                         // named like the stem.
                         plist(b + ".elsewhere", InfoPlist().set("CFBundleName", "Linked").set("CFBundleExecutable", "Engine"));
                         BundleKit::makeDirectories(b + "/Contents");
                         ::symlink((b + ".elsewhere/Contents/Info.plist").c_str(), (b + "/Contents/Info.plist").c_str());
                         executable(b, "Engine", intel);
                         executable(b, "Alpha Synth", universal);
                       },
                       {"Linked", "Engine", Verdict::intel, std::nullopt}},
        InspectionCase{"executableLinksOutOfTheBundle",
                       [](const std::string& b) {
                         // The target is called "Real" and the link "Engine"; the record carries
                         // the link's name with the verdict of the target's content.
                         executable(b + ".elsewhere", "Real", universal);
                         BundleKit::makeDirectories(b + "/Contents/MacOS");
                         ::symlink((b + ".elsewhere/Contents/MacOS/Real").c_str(), (b + "/Contents/MacOS/Engine").c_str());
                       },
                       {"Alpha Synth", "Engine", Verdict::universal, std::nullopt}},
        InspectionCase{"executableLinksToAFolder",
                       [](const std::string& b) {
                         // A relative link is resolved from the folder it lies in, so ".." here
                         // means Contents, which is a folder and cannot be read as an executable.
                         BundleKit::makeDirectories(b + "/Contents/MacOS");
                         ::symlink("..", (b + "/Contents/MacOS/Engine").c_str());
                       },
                       {"Alpha Synth", "Engine", Verdict::unreadable, "Engine could not be read"}},
        InspectionCase{"executableLinkDangles",
                       [](const std::string& b) {
                         // A link without a target still counts as the lone entry. The problem
                         // therefore names "Engine" and is not the "No executable" message.
                         BundleKit::makeDirectories(b + "/Contents/MacOS");
                         ::symlink("Missing", (b + "/Contents/MacOS/Engine").c_str());
                       },
                       {"Alpha Synth", "Engine", Verdict::unreadable, "Engine could not be read"}},
        InspectionCase{"contentsLinksOutOfTheBundle",
                       [](const std::string& b) {
                         // Nothing may create Contents in the bundle itself beforehand, because
                         // symlink fails when the name is already taken.
                         plist(b + ".elsewhere", InfoPlist().set("CFBundleName", "Linked"));
                         executable(b + ".elsewhere", "Alpha Synth", intel);
                         ::symlink((b + ".elsewhere/Contents").c_str(), (b + "/Contents").c_str());
                       },
                       {"Linked", "Alpha Synth", Verdict::intel, std::nullopt}},
        InspectionCase{"executablesFolderLinksOutOfTheBundle",
                       [](const std::string& b) {
                         // This makes the bundle's own Contents but no MacOS folder, which leaves
                         // that name free for the link.
                         plist(b, InfoPlist().set("CFBundleName", "Own"));
                         executable(b + ".elsewhere", "Alpha Synth", universal);
                         ::symlink((b + ".elsewhere/Contents/MacOS").c_str(), (b + "/Contents/MacOS").c_str());
                       },
                       {"Own", "Alpha Synth", Verdict::universal, std::nullopt}},
        InspectionCase{"executablesFolderIsAFile",
                       [](const std::string& b) {
                         rawPlist(b, InfoPlist().set("CFBundleName", "Own").xml());
                         // A plain file in place of the folder is treated like a missing one: no
                         // executable, while the Info.plist is still used for the name.
                         BundleKit::writeFile(b + "/Contents/MacOS", std::string("not a folder"));
                       },
                       {"Own", std::nullopt, Verdict::unreadable, "No executable in Contents/MacOS"}},
        InspectionCase{"bundleVanished", [](const std::string& b) { ::rmdir(b.c_str()); },
                       {"Alpha Synth", std::nullopt, Verdict::unreadable, "No executable in Contents/MacOS"}},
        InspectionCase{"decomposedDeclaredName",
                       [](const std::string& b) {
                         // The declared name spells the accented letter as "e" plus a combining
                         // accent (U+0301), whereas the file below uses the single character
                         // U+00E9. They must match, and the record takes the spelling found on
                         // disk.
                         plist(b, InfoPlist().set("CFBundleExecutable", "Cafe\xCC\x81"));
                         executable(b, "Caf\xC3\xA9", intel);
                         // Without a second file, the lone-entry rule would pick the right
                         // executable even if the two spellings were not matched.
                         executable(b, "Other", intel);
                       },
                       {"Alpha Synth", "Caf\xC3\xA9", Verdict::intel, std::nullopt}}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(InspectionPermissions, UnreadableExecutableIsReported) {
  const TempTree tree;
  const std::string bundle = tree.path("Demo.component");
  executable(bundle, "Engine", intel);
  ::chmod((bundle + "/Contents/MacOS/Engine").c_str(), 0);
  // The other user has to get as far as the executable itself. A Contents/MacOS that cannot be
  // listed would give "No executable in Contents/MacOS" instead of the problem expected here.
  testing::openUpForOthers(bundle + "/Contents/MacOS");
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  const std::string result = testing::runUnprivileged([&bundle] {
    const Plugin plugin = scanner::inspect(bundle, PluginFormat::au);
    // The callback hands back a string, so the fields are joined with "|" and compared in one go.
    return plugin.problem.value_or("none") + "|" + std::string(rawValue(plugin.verdict)) + "|" +
           plugin.executable.value_or("none");
  });
  EXPECT_EQ(result, "Engine could not be read|unreadable|Engine");
}

TEST(InspectionPermissions, UnreadablePlistIsNoProblem) {
  const TempTree tree;
  const std::string bundle = tree.path("Demo.component");
  plist(bundle, InfoPlist().set("CFBundleName", "Named"));
  executable(bundle, "Demo", intel);
  ::chmod((bundle + "/Contents/Info.plist").c_str(), 0);
  testing::openUpForOthers(bundle + "/Contents/MacOS");
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  const std::string result = testing::runUnprivileged([&bundle] {
    const Plugin plugin = scanner::inspect(bundle, PluginFormat::au);
    return plugin.name + "|" + plugin.problem.value_or("none");
  });
  // The name is "Demo", from the stem, and not "Named": an Info.plist that may not be opened is
  // treated as absent, without a problem.
  EXPECT_EQ(result, "Demo|none");
}

// A bundle this user may not open, and one whose Contents/MacOS it may not list: no header is
// read, so the verdict is unreadable, with the reason; what the Info.plist gives still shows.
TEST(InspectionPermissions, UnlistableBundleOrExecutablesFolderIsUnreadable) {
  const TempTree tree;
  const std::string closed = tree.path("Closed.vst");
  plist(closed, InfoPlist().set("CFBundleName", "Closed Synth").set("CFBundleExecutable", "Closed"));
  executable(closed, "Closed", intel);
  const std::string sealed = tree.path("Sealed.vst");
  plist(sealed, InfoPlist().set("CFBundleName", "Sealed Synth").set("CFBundleExecutable", "Sealed"));
  executable(sealed, "Sealed", intel);
  // Comes before the two chmod calls, so that mode 0 is what the inspection meets on the closed
  // bundle and the sealed folder.
  testing::openUpForOthers(sealed + "/Contents/MacOS");
  ::chmod(closed.c_str(), 0);
  ::chmod((sealed + "/Contents/MacOS").c_str(), 0);
  ORVANE_SKIP_WITHOUT_UNPRIVILEGED_USER();
  const std::string result = testing::runUnprivileged([&] {
    std::string out;
    for (const std::string& bundle : {closed, sealed}) {
      const Plugin plugin = scanner::inspect(bundle, PluginFormat::vst2);
      out += plugin.name + "|" + plugin.problem.value_or("none") + "|" + std::string(rawValue(plugin.verdict)) + "\n";
    }
    return out;
  });
  // Closed falls back to its stem because its Info.plist is out of reach behind the bundle folder.
  // Sealed still shows "Sealed Synth", since only its MacOS folder is shut.
  EXPECT_EQ(result, "Closed|No executable in Contents/MacOS|unreadable\n"
                    "Sealed Synth|No executable in Contents/MacOS|unreadable\n");
}

// Device nodes where the Info.plist and the executable belong: the one counts as no Info.plist,
// the other as an executable that could not be read; neither is read.
TEST(Inspection, DeviceInPlaceOfAFileIsNotRead) {
  if (!testing::isRoot()) GTEST_SKIP() << "only root makes device nodes";
  const TempTree tree;
  const std::string bundle = tree.path("Alpha Synth.vst3");
  BundleKit::makeDirectories(bundle + "/Contents/MacOS");
  // Device 1, 5 is /dev/zero on Linux, placed here directly and not through a link as in the
  // table. A failed mknod ends the test, as the bundle would then lack the very thing being
  // tested.
  ASSERT_EQ(::mknod((bundle + "/Contents/Info.plist").c_str(), S_IFCHR | 0600, ::makedev(1, 5)), 0);
  ASSERT_EQ(::mknod((bundle + "/Contents/MacOS/Alpha Synth").c_str(), S_IFCHR | 0600, ::makedev(1, 5)), 0);
  const Plugin plugin = scanner::inspect(bundle, PluginFormat::vst3);
  EXPECT_EQ(plugin.name, "Alpha Synth");
  EXPECT_EQ(plugin.executable, "Alpha Synth");
  EXPECT_EQ(plugin.verdict, Verdict::unreadable);
  EXPECT_EQ(plugin.problem, "Alpha Synth could not be read");
}

// The executable is read from its open folder, yet an executable whose full path would pass
// the system's limit is as unreadable as it always was; one byte shorter, it is read.
TEST(Inspection, ExecutablePathPastTheLimitCannotBeRead) {
  const TempTree tree;
  std::vector<std::string> chain;
  // Counts the bytes of the full path, because the limit applies to the whole path and the
  // temporary folder's length differs between runs.
  std::size_t length = tree.path("deep").size();
  const std::size_t bundleLength = 4000;
  // Room left for a bundle name of 7 to 207 bytes (".vst3" and a digit among them).
  while (length + 1 + 200 + 1 + 7 <= bundleLength) {
    chain.push_back(std::string(200, 'd'));
    length += 1 + 200;
  }
  const std::string parent = tree.folderChain("deep", chain);
  // Takes off the slash and the 6 bytes of a digit and ".vst3", so each bundle path comes to
  // exactly 4000 bytes. The smallest room, 7 bytes, still leaves one "b".
  const std::string stemPart(bundleLength - parent.size() - 1 - 6, 'b');
  // Contents/MacOS ends at 4015: a name of 80 bytes makes 4096 with the slash, past the limit.
  struct Case {
    std::string bundleName;
    std::size_t executableLength;
    std::string expected;
  };
  // "/Contents/MacOS" adds 15 bytes to 4000. A slash and 79 bytes then give 4095, the longest path
  // that fits a limit of 4096 with its closing NUL; 80 bytes give 4096. The digit keeps the two
  // cases in separate bundles.
  for (const Case& each : {Case{stemPart + "1.vst3", 79, "intel|none"}, Case{stemPart + "2.vst3", 80, "unreadable|could not be read"}}) {
    const std::string bundle = parent + "/" + each.bundleName;
    ASSERT_EQ(bundle.size(), bundleLength);
    const std::string name(each.executableLength, 'x');
    plist(bundle, InfoPlist().set("CFBundleExecutable", name));
    BundleKit::makeDirectories(bundle + "/Contents/MacOS");
    // The executable is created relative to its open folder because the longer of the two paths
    // could not be passed to open as a whole.
    const int folder = ::open((bundle + "/Contents/MacOS").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const int file = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0755);
    ::close(folder);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, intel.data(), intel.size()), static_cast<ssize_t>(intel.size()));
    ::close(file);
    const Plugin plugin = scanner::inspect(bundle, PluginFormat::vst3);
    // Relative to an open folder the long name could be opened, so equal records show that the
    // limit is applied on this way in too.
    EXPECT_EQ(scanner::inspect(FileSystem::OpenFolder(parent), bundle, PluginFormat::vst3), plugin) << each.executableLength;
    EXPECT_EQ(plugin.executable, name);
    // The problem text begins with the executable's name and a space; cutting both off leaves
    // "could not be read", which is the same for any name length.
    const std::string problem = plugin.problem ? plugin.problem->substr(name.size() + 1) : "none";
    EXPECT_EQ(std::string(rawValue(plugin.verdict)) + "|" + problem, each.expected) << each.executableLength;
  }
}

TEST(Inspection, StemDropsOnlyTheLastExtension) {
  const TempTree tree;
  const std::string bundle = tree.path("Alpha.Synth.component");
  // If both extensions were dropped, the stem would be "Alpha", which matches neither file, and
  // with two files present no executable would be chosen.
  executable(bundle, "Alpha.Synth", intel);
  executable(bundle, "Other", intel);
  EXPECT_EQ(scanner::inspect(bundle + "/", PluginFormat::au).executable, "Alpha.Synth");
  // The trailing slash passed in does not reach the record, and it does not leave the stem empty
  // either.
  EXPECT_EQ(scanner::inspect(bundle + "/", PluginFormat::au).path, bundle);
}

} // namespace
} // namespace orvane
