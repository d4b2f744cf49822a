/*
 * Tests the checks that compare what the project needs with what its setup script and Debian
 * package promise, then runs those checks on the real project. The first part uses invented input:
 * small module trees in a temporary folder and canned tool output, with lambdas standing in for
 * dpkg and apt. The second part reads the project's sources and lists and calls the real
 * dpkg-query, apt-cache, readelf and ldd. Faults travel as lists of lines, and a check passes when
 * the joined text equals the expected one, which is empty for the real project. Because a failed
 * tool gives empty text, several tests first assert that there is something to check.
 */
#include "SetupCoverage.h"

#include "Support/RunProgram.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace orvane::setup {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// A file that cannot be opened gives the empty string, just like an empty file, so callers that
// need content must check for it themselves.
std::string contentOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Turns a list into one text with a line for each entry, so a failed comparison shows the faults
// line by line. An empty list gives the empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(SetupCoverageImports, ReadsModuleImportsOnly) {
  EXPECT_EQ(importsIn("import QtQuick\nimport QtQuick.Layouts 1.15\n  import QtQuick.Controls.Basic as B\n"
                      "import \"folder\"\nimport \"script.js\" as Script\n// import Commented.Out\nItem {}\n"),
            (std::vector<std::string>{"QtQuick", "QtQuick.Layouts", "QtQuick.Controls.Basic"}));
  // In the raw string \n is a backslash and a letter, as in C++ source, not a line break. The
  // second import must still be found right after it, and the first must end before it.
  EXPECT_EQ(importsIn(R"(component.setData("import QtQuick\nimport Orvane.Screens\nMain {}\n");)"),
            (std::vector<std::string>{"QtQuick", "Orvane.Screens"}));
  // "Importing" begins like the keyword, but a sentence in a comment names no module.
  EXPECT_EQ(importsIn("// Importing the module registers its types\n"), std::vector<std::string>{});
}

// A small installed Qt: each module a qmldir (and perhaps a QML file), each qmldir owned by a package.
struct QmlCase {
  const char* label;
  std::vector<std::pair<std::string, std::string>> qmldirs; ///< module → qmldir text
  std::vector<std::pair<std::string, std::string>> moduleFiles; ///< module → text of a QML file beside it
  // Where a source is marked as installed, its modules are checked against runtimeModules too. For
  // a test's source only setupPackages matters.
  std::vector<QmlSource> sources;
  std::set<std::string> setupPackages;
  std::map<std::string, std::string> runtimeModules;
  std::vector<std::string> expected; ///< the faults, with <qml> for the module folder
  // The default lets rows leave this out, and then apt knows no package for any module.
  std::map<std::string, std::string> aptPackages = {}; ///< module → the package apt knows by its name
};

// The package that owns a module in the invented tree. It keeps every part of the name, so
// "QtQuick.Controls.Basic" gives "qml6-module-qtquick-controls-basic".
std::string packageFor(const std::string& module) {
  std::string package = "qml6-module-";
  // std::tolower is undefined for negative values, hence the cast to unsigned char first.
  for (char c : module) package.push_back(c == '.' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return package;
}

class QmlCoverage : public ::testing::TestWithParam<QmlCase> {};

TEST_P(QmlCoverage, NamesTheModuleAndThePackage) {
  const QmlCase& row = GetParam();
  // The folder is declared first because the owner map, the expected text and the checked function
  // all use paths inside it.
  const TempTree tree;
  std::map<fs::path, std::string> owners;
  // Dots become folders: "QtQuick.Layouts" is written to qml/QtQuick/Layouts/qmldir.
  for (const auto& [module, text] : row.qmldirs) {
    std::string folder = module;
    for (char& c : folder) c = c == '.' ? '/' : c;
    // The key is the path returned for the written file. The lookup below compares whole paths, so
    // the checked function has to ask for a qmldir by that same path.
    owners[tree.file("qml/" + folder + "/qmldir", text)] = packageFor(module);
  }
  for (const auto& [module, text] : row.moduleFiles) {
    std::string folder = module;
    for (char& c : folder) c = c == '.' ? '/' : c;
    // This file gets no entry in the owner map. It serves only to bring in imports, and the
    // package is found through the qmldir.
    tree.file("qml/" + folder + "/Part.qml", text);
  }
  const PackageOwner owner = [&](const fs::path& path) -> std::optional<std::string> {
    const auto found = owners.find(path);
    return found != owners.end() ? std::optional(found->second) : std::nullopt;
  };
  // Orvane.Screens is the one module the project itself provides in every row, so importing it
  // must raise no fault although the tree does not hold it.
  const QmlPromises promises{{"Orvane.Screens"}, row.setupPackages, row.runtimeModules};
  std::string expected;
  for (std::string line : row.expected) {
    // The temporary folder is known only at run time, so the rows write <qml> where a message
    // contains its path.
    line = std::regex_replace(line, std::regex("<qml>"), tree.path("qml"));
    expected += line + "\n";
  }
  const PackageNamedAfter namedAfter = [&](const std::string& module) -> std::optional<std::string> {
    const auto found = row.aptPackages.find(module);
    return found != row.aptPackages.end() ? std::optional(found->second) : std::nullopt;
  };
  EXPECT_EQ(joined(qmlFaults(row.sources, tree.path("qml"), owner, promises, namedAfter)), expected);
}

// An installed source. Both of its modules must therefore be in the setup packages and in the
// runtime list.
const QmlSource window{"Orvane/screens/Main.qml", true, {"QtQuick", "QtQuick.Layouts"}};
const std::vector<std::pair<std::string, std::string>> quickAndLayouts = {{"QtQuick", "module QtQuick\n"},
                                                                        {"QtQuick.Layouts", "module QtQuick.Layouts\n"}};
// The runtime list that exactly matches the source above. Rows that change one promise use it to
// keep the others fulfilled, so that a single fault remains.
const std::map<std::string, std::string> listed = {{"QtQuick", "qml6-module-qtquick"},
                                                   {"QtQuick.Layouts", "qml6-module-qtquick-layouts"}};

// Each row breaks at most one promise, and the whole text is compared, so an extra fault fails
// too. Rows whose sources are all tests leave the runtime list empty without a fault, since only
// installed sources need it. In "moduleNotInstalledNamedByApt" the module is also absent from that
// list, yet just the line about installing it is expected. In "builtInQtQmlBringsWorkerScript"
// QtQml has no qmldir, which is no fault, but the module it brings is still checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, QmlCoverage,
    ::testing::Values(
        QmlCase{"everythingCovered", quickAndLayouts, {}, {window}, {"qml6-module-qtquick", "qml6-module-qtquick-layouts"},
                listed, {}},
        QmlCase{"moduleMissingFromSetup",
                quickAndLayouts,
                {},
                {window},
                {"qml6-module-qtquick"},
                listed,
                {"QML module \"QtQuick.Layouts\" (imported by Orvane/screens/Main.qml) comes from the Debian package "
                 "qml6-module-qtquick-layouts, which scripts/setup.sh does not install"}},
        QmlCase{"dependencyMissingFromSetup",
                {{"QtQuick", "module QtQuick\n"}, {"QtQuick.Controls.Basic", "module QtQuick.Controls.Basic\ndepends QtQuick.Templates auto\n"},
                 {"QtQuick.Templates", "module QtQuick.Templates\n"}},
                {},
                {{"tests/tst_a.qml", false, {"QtQuick.Controls.Basic"}}},
                {"qml6-module-qtquick-controls-basic"},
                {},
                {"QML module \"QtQuick.Templates\" (required by QML module \"QtQuick.Controls.Basic\") comes from the "
                 "Debian package qml6-module-qtquick-templates, which scripts/setup.sh does not install"}},
        QmlCase{"importOfAModuleFileMissingFromSetup",
                {{"Qt5Compat.GraphicalEffects", "module Qt5Compat.GraphicalEffects\n"},
                 {"Qt5Compat.GraphicalEffects.private", "module Qt5Compat.GraphicalEffects.private\n"}},
                {{"Qt5Compat.GraphicalEffects", "import Qt5Compat.GraphicalEffects.private\nItem {}\n"}},
                {{"tests/tst_a.qml", false, {"Qt5Compat.GraphicalEffects"}}},
                {"qml6-module-qt5compat-graphicaleffects"},
                {},
                {"QML module \"Qt5Compat.GraphicalEffects.private\" (imported by QML module \"Qt5Compat.GraphicalEffects\") "
                 "comes from the Debian package qml6-module-qt5compat-graphicaleffects-private, which scripts/setup.sh "
                 "does not install"}},
        QmlCase{"moduleNotInstalled",
                {},
                {},
                {{"tests/tst_a.qml", false, {"QtQuick.Layouts"}}},
                {},
                {},
                {"QML module \"QtQuick.Layouts\" (imported by tests/tst_a.qml) is not installed here (no "
                 "<qml>/QtQuick/Layouts/qmldir), and apt knows no package named after it; scripts/setup.sh must "
                 "install it"}},
        // A fresh machine: setup never installed the module, so only apt can name its package.
        QmlCase{"moduleNotInstalledNamedByApt",
                {{"QtQuick", "module QtQuick\n"}},
                {},
                {{"Orvane/screens/Main.qml", true, {"QtQuick", "QtQuick.Controls.Basic"}}},
                {"qml6-module-qtquick"},
                {{"QtQuick", "qml6-module-qtquick"}},
                {"QML module \"QtQuick.Controls.Basic\" (imported by Orvane/screens/Main.qml) is not installed here (no "
                 "<qml>/QtQuick/Controls/Basic/qmldir); it comes from the Debian package qml6-module-qtquick-controls "
                 "(named after it), which scripts/setup.sh does not install"},
                {{"QtQuick.Controls.Basic", "qml6-module-qtquick-controls"}}},
        QmlCase{"ownAndOptionalModulesNeedNoPackage",
                {{"QtQuick.Controls", "module QtQuick.Controls\noptional import QtQuick.Controls.Fusion auto\n"}},
                {},
                {{"tests/tst_a.qml", false, {"Orvane.Screens", "QtQuick.Controls"}}},
                {"qml6-module-qtquick-controls"},
                {},
                {}},
        QmlCase{"builtInQtQmlBringsWorkerScript",
                {{"QtQuick", "module QtQuick\nimport QtQml auto\n"}, {"QtQml.WorkerScript", "module QtQml.WorkerScript\n"}},
                {},
                {{"tests/tst_a.qml", false, {"QtQuick"}}},
                {"qml6-module-qtquick"},
                {},
                {"QML module \"QtQml.WorkerScript\" (imported by QML module \"QtQml\") comes from the Debian package "
                 "qml6-module-qtqml-workerscript, which scripts/setup.sh does not install"}},
        QmlCase{"installedModuleMissingFromTheList",
                quickAndLayouts,
                {},
                {window},
                {"qml6-module-qtquick", "qml6-module-qtquick-layouts"},
                {{"QtQuick", "qml6-module-qtquick"}},
                {"QML module \"QtQuick.Layouts\" (imported by Orvane/screens/Main.qml) is missing from "
                 "packaging/qml-modules.txt (its package is qml6-module-qtquick-layouts)"}},
        QmlCase{"listNamesAnotherPackage",
                quickAndLayouts,
                {},
                {window},
                {"qml6-module-qtquick", "qml6-module-qtquick-layouts"},
                {{"QtQuick", "qml6-module-qtquick"}, {"QtQuick.Layouts", "qml6-module-qtquick-controls"}},
                {"packaging/qml-modules.txt gives qml6-module-qtquick-controls for QML module \"QtQuick.Layouts\", but "
                 "qml6-module-qtquick-layouts provides it"}},
        QmlCase{"listKeepsAModuleOnlyTheTestsImport",
                {{"QtQuick", "module QtQuick\n"}, {"QtTest", "module QtTest\n"}},
                {},
                {{"Orvane/kit/A.qml", true, {"QtQuick"}}, {"tests/tst_a.qml", false, {"QtTest"}}},
                {"qml6-module-qtquick", "qml6-module-qttest"},
                {{"QtQuick", "qml6-module-qtquick"}, {"QtTest", "qml6-module-qttest"}},
                {"packaging/qml-modules.txt lists QML module \"QtTest\" (qml6-module-qttest), which the installed program "
                 "does not import"}}),
    [](const auto& row) { return std::string(row.param.label); });

// One ldd output, the libraries the executable names itself, and the packages the list declares.
// Libraries that ldd shows but `needed` lacks must not appear among the faults.
struct LibraryCase {
  const char* label;
  std::string ldd;
  std::vector<std::string> needed;
  std::set<std::string> runtimePackages;
  std::vector<std::string> expected;
};

class LibraryCoverage : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(LibraryCoverage, NamesTheLibraryAndThePackage) {
  // Stands in for dpkg with four known paths. /opt/own/libown.so.1 is left out on purpose, so that
  // one row can need a library without a package.
  const PackageOwner owner = [](const fs::path& path) -> std::optional<std::string> {
    if (path == "/lib/libQt6Core.so.6") return "libqt6core6";
    if (path == "/lib/libplist-2.0.so.3") return "libplist3";
    if (path == "/lib/libzstd.so.1") return "libzstd1";
    if (path == "/lib64/ld-linux-x86-64.so.2") return "libc6";
    return std::nullopt;
  };
  const LibraryCase& row = GetParam();
  // The ldd text is first narrowed to the needed libraries, and only those are traced to their
  // packages and compared with the list.
  EXPECT_EQ(joined(libraryFaults(linkedLibraries(row.ldd, row.needed), owner, row.runtimePackages)), joined(row.expected));
}

// Holds the line shapes the parser must tell apart: a name with only an address, a name with a
// path, a name that is not found, and the loader given by its full path. The loader is needed as
// "ld-linux-x86-64.so.2", so it has to be matched by the last part of that path.
const std::string ldd = "\tlinux-vdso.so.1 (0x00007ffd)\n"
                        "\tlibQt6Core.so.6 => /lib/libQt6Core.so.6 (0x00007f01)\n"
                        "\tlibplist-2.0.so.3 => /lib/libplist-2.0.so.3 (0x00007f02)\n"
                        "\tlibzstd.so.1 => /lib/libzstd.so.1 (0x00007f03)\n"
                        "\tlibgone.so.2 => not found\n"
                        "\tlibown.so.1 => /opt/own/libown.so.1 (0x00007f04)\n"
                        "\t/lib64/ld-linux-x86-64.so.2 (0x00007f05)\n";

// "librariesOfLibrariesAreLeftToThem" needs Qt alone, although the same ldd text holds a missing
// library and an unowned one, so keeping those would raise faults. A library that ldd reports as
// not found and one that it does not mention give the same message.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryCoverage,
    ::testing::Values(
        LibraryCase{"everyNeededOneListed", ldd, {"libQt6Core.so.6", "libplist-2.0.so.3"}, {"libqt6core6", "libplist3"}, {}},
        LibraryCase{"librariesOfLibrariesAreLeftToThem", ldd, {"libQt6Core.so.6"}, {"libqt6core6"}, {}},
        LibraryCase{"packageNotListed",
                    ldd,
                    {"libQt6Core.so.6", "libplist-2.0.so.3"},
                    {"libqt6core6"},
                    {"library libplist-2.0.so.3 comes from the Debian package libplist3, which "
                     "packaging/runtime-packages.txt does not list"}},
        LibraryCase{"theLoaderByItsPath", ldd, {"ld-linux-x86-64.so.2"}, {"libc6"}, {}},
        LibraryCase{"notFound", ldd, {"libgone.so.2"}, {}, {"library libgone.so.2 is not found by the loader"}},
        LibraryCase{"notInLddAtAll", ldd, {"libnever.so.1"}, {}, {"library libnever.so.1 is not found by the loader"}},
        LibraryCase{"ownedByNoPackage",
                    ldd,
                    {"libown.so.1"},
                    {},
                    {"library libown.so.1 (/opt/own/libown.so.1) belongs to no Debian package"}}),
    [](const auto& row) { return std::string(row.param.label); });

// One part is dropped from the end each time, so three parts give three names and two parts give
// two. The order matters, because the search through apt's lists takes the first name that exists.
TEST(SetupCoverageParsing, NamesPackagesAfterModulesAsDebianDoes) {
  EXPECT_EQ(packageNamesFor("QtQuick.Controls.Basic"),
            (std::vector<std::string>{"qml6-module-qtquick-controls-basic", "qml6-module-qtquick-controls",
                                      "qml6-module-qtquick"}));
  EXPECT_EQ(packageNamesFor("Qt5Compat.GraphicalEffects"),
            (std::vector<std::string>{"qml6-module-qt5compat-graphicaleffects", "qml6-module-qt5compat"}));
}

TEST(SetupCoverageParsing, ReadsTheToolsOutput) {
  // The SONAME line also has a library in brackets, but it names the file itself and must be left
  // out.
  EXPECT_EQ(neededLibraries(" 0x0000000000000001 (NEEDED)             Shared library: [libQt6Core.so.6]\n"
                            " 0x000000000000000e (SONAME)             Library soname: [libx.so.1]\n"
                            " 0x0000000000000001 (NEEDED)             Shared library: [libc.so.6]\n"),
            (std::vector<std::string>{"libQt6Core.so.6", "libc.so.6"}));
  EXPECT_EQ(packageOf("libqt6core6:amd64: /usr/lib/x86_64-linux-gnu/libQt6Core.so.6\n"), "libqt6core6");
  // Several packages can own one folder. The first one named is taken.
  EXPECT_EQ(packageOf("qml6-module-qtquick, qml6-module-qtquick-window: /usr/lib/x86_64-linux-gnu/qt6/qml/QtQuick\n"),
            "qml6-module-qtquick");
  EXPECT_EQ(packageOf(""), std::nullopt);
  // Covers a line that is only a comment, an empty line, leading spaces and a comment after the
  // field.
  EXPECT_EQ(listedFields("# comment\nlibc6\n\n  libqt6core6   # why\n", 1), (std::vector<std::string>{"libc6", "libqt6core6"}));
  // A module that is commented out must not count as listed, even when the second field is asked
  // for.
  EXPECT_EQ(listedFields("QtQuick   qml6-module-qtquick\n# QtTest qml6-module-qttest\n", 2),
            (std::vector<std::string>{"qml6-module-qtquick"}));
}

// The real project on this machine.

const fs::path project = ORVANE_SOURCE_DIR;

// Output is dropped when the program exits with a status other than zero, so callers cannot tell a
// failure from a program that printed nothing. The lookups below read both as "not known", and the
// tests assert that the output they rely on is not empty.
std::string run(const std::string& program, const std::vector<std::string>& arguments) {
  const testing::ProgramResult result = testing::runProgram(program, arguments);
  return result.exitStatus == 0 ? result.out : "";
}

// dpkg knows each file by the path its package installs it under; the loader may name the
// same file through the /lib → /usr/lib link of a merged /usr, or through a symbolic link.
std::optional<std::string> dpkgOwner(const fs::path& path) {
  // For /lib/libx.so.1 linked to /usr/lib/libx.so.1.2 the list becomes: the path itself, the
  // resolved file, /usr/lib/libx.so.1 and /lib/libx.so.1.2.
  std::vector<fs::path> spellings = {path};
  std::error_code error;
  // With the error code a path that does not exist does not throw. It is then looked up only as
  // given and with /usr added or removed.
  const fs::path resolved = fs::canonical(path, error);
  if (!error) spellings.push_back(resolved);
  // Loops over a copy, because push_back may invalidate iterators into the list and each added
  // spelling would otherwise be visited and add another one.
  for (const fs::path& spelling : std::vector<fs::path>(spellings)) {
    const std::string text = spelling.string();
    // Drops the four characters of "/usr" and keeps the slash after them, so "/usr/lib/a" becomes
    // "/lib/a".
    if (text.starts_with("/usr/")) spellings.push_back(text.substr(4));
    else spellings.push_back("/usr" + text);
  }
  // The path as given comes first and the first owner found ends the search, so the usual case
  // costs a single run of dpkg-query.
  for (const fs::path& spelling : spellings) {
    if (auto package = packageOf(run("/usr/bin/dpkg-query", {"-S", spelling.string()}))) return package;
  }
  return std::nullopt;
}

// Order and repeats in the list are lost, which suits the callers: they only ask whether a package
// is included.
std::set<std::string> asSet(const std::vector<std::string>& values) { return {values.begin(), values.end()}; }

// The first of the names Debian would give the module's package that apt's lists hold.
std::optional<std::string> aptPackageNamedAfter(const std::string& module) {
  // The names come with the most specific first, so a package for the whole module wins over one
  // named after its parent.
  for (const std::string& name : packageNamesFor(module)) {
    if (!run("/usr/bin/apt-cache", {"show", "--no-all-versions", name}).empty()) return name;
  }
  return std::nullopt;
}

// The QML files of the program and its tests, and the QML the program writes in C++ string
// literals (the tests' C++ holds fixtures that name missing modules on purpose).
std::vector<QmlSource> projectSources() {
  std::vector<QmlSource> sources;
  // The folder decides whether a source counts as installed, and with that whether its modules
  // must be in the runtime list.
  for (const char* top : {"Orvane", "tests/Orvane"}) {
    const bool isInstalled = std::string_view(top) == "Orvane";
    for (const auto& entry : fs::recursive_directory_iterator(project / top)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".qml" && (extension != ".cpp" || !isInstalled)) continue;
      const std::vector<std::string> imports = importsIn(contentOf(entry.path()));
      // A file without imports has nothing to trace. This drops C++ files that contain no QML.
      if (imports.empty()) continue;
      // The path is made relative to the project because it appears in the fault messages.
      sources.push_back({fs::relative(entry.path(), project).string(), isInstalled, imports});
    }
  }
  return sources;
}

// The project's own modules: those it builds, and those its tests register from C++.
std::set<std::string> ownModules() {
  std::set<std::string> modules;
  for (const auto& entry : fs::recursive_directory_iterator(ORVANE_BUILT_QML_DIR)) {
    if (entry.path().filename() != "qmldir") continue;
    // The second field of the line "module Orvane.Screens" is the module's name. Only the first
    // such field is used, so this relies on the module line coming before the qmldir's other
    // entries.
    const std::vector<std::string> names = listedFields(contentOf(entry.path()), 2);
    if (!names.empty()) modules.insert(names.front());
  }
  // Matches a call whose parenthesis directly follows the function's name and whose first argument
  // is the module in quotes. The pattern itself contains a parenthesis followed by a quote, which
  // would end a plain raw string, hence the delimiter. It is static so that it is compiled once.
  static const std::regex registration(R"re(qmlRegister\w*\(\s*"([A-Za-z0-9_.]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(project / "tests")) {
    if (entry.path().extension() != ".cpp") continue;
    // The match iterators point into this string, so it needs a name that lives as long as the
    // loop.
    const std::string text = contentOf(entry.path());
    for (auto match = std::sregex_iterator(text.begin(), text.end(), registration); match != std::sregex_iterator(); ++match) {
      modules.insert((*match)[1].str());
    }
  }
  return modules;
}

// Asks the script itself with --list instead of reading its source. If the script fails, the set
// is empty, which the first test below turns into a failure of its own.
std::set<std::string> setupPackages() {
  return asSet(listedFields(run("/bin/bash", {(project / "scripts/setup.sh").string(), "--list"}), 1));
}

TEST(SetupCoverage, SetupInstallsEveryQmlModuleAndThePackageListsThemAll) {
  std::map<std::string, std::string> runtimeModules;
  const std::string list = contentOf(project / "packaging/qml-modules.txt");
  // The two columns are read separately and paired by position. A line without a package would
  // shift every later pair, so the sizes must be equal before the map is filled.
  const std::vector<std::string> modules = listedFields(list, 1);
  const std::vector<std::string> packages = listedFields(list, 2);
  ASSERT_EQ(modules.size(), packages.size()) << "each line of packaging/qml-modules.txt is a module and its package";
  for (std::size_t i = 0; i < modules.size(); ++i) runtimeModules[modules[i]] = packages[i];

  const std::set<std::string> setup = setupPackages();
  // With an empty set every package would be reported as not installed, which would hide that the
  // script printed nothing.
  ASSERT_FALSE(setup.empty()) << "scripts/setup.sh --list printed nothing";
  const QmlPromises promises{ownModules(), setup, runtimeModules};
  // Takes the project through the same function as the invented trees, now with the real Qt
  // folder, dpkg and apt. Any text that comes back is the list of faults.
  EXPECT_EQ(joined(qmlFaults(projectSources(), ORVANE_QT_QML_DIR, dpkgOwner, promises, aptPackageNamedAfter)), "");
}

// The executable and the window library it loads: each file's own libraries.
TEST(SetupCoverage, ThePackageListsEveryLibraryTheProgramLinks) {
  const std::set<std::string> runtime = asSet(listedFields(contentOf(project / "packaging/runtime-packages.txt"), 1));
  // The macro is wrapped in std::string because both elements of the braced list must have the
  // same type for the loop to deduce it.
  for (const std::string& file : {testing::orvaneBinary(), std::string(ORVANE_WINDOW_LIBRARY_FILE)}) {
    const std::vector<std::string> needed = neededLibraries(run("/usr/bin/readelf", {"-d", file}));
    // Without this, a failed readelf would leave no library to check and the test would pass for
    // nothing.
    ASSERT_FALSE(needed.empty()) << "readelf -d " << file << " named no library";
    // ldd also lists the libraries of libraries. Passing `needed` keeps only those the file names
    // itself, since the others are for their own packages to declare.
    const std::vector<LinkedLibrary> libraries = linkedLibraries(run("/usr/bin/ldd", {file}), needed);
    EXPECT_EQ(joined(libraryFaults(libraries, dpkgOwner, runtime)), "") << file;
  }
  // setup installs the runtime list itself; it must stay that way.
  const std::set<std::string> setup = setupPackages();
  for (const std::string& package : runtime) EXPECT_TRUE(setup.contains(package)) << package << " is not installed by scripts/setup.sh";
}

// The terminal report maps no Qt library, not even through another library: Qt comes with the
// window library, which the executable loads for the window and the preview alone.
TEST(SetupCoverage, TheExecutableLinksNoQt) {
  const std::string executable = testing::orvaneBinary();
  // readelf shows only what the executable names itself, while ldd also follows the libraries of
  // those libraries. Both are needed to rule out Qt by either way.
  const std::string needed = run("/usr/bin/readelf", {"-d", executable});
  const std::string loaded = run("/usr/bin/ldd", {executable});
  // The next check looks for text that must be absent, and empty output would satisfy it too. This
  // makes sure that readelf did list libraries.
  ASSERT_NE(needed.find("(NEEDED)"), std::string::npos) << "readelf -d " << executable << " named no library";
  EXPECT_EQ(needed.find("libQt6"), std::string::npos) << needed;
  EXPECT_EQ(loaded.find("libQt6"), std::string::npos) << loaded;
  // The counterpart to the checks above: the same kind of search must find Qt in the window
  // library, which shows that the name searched for is the one readelf prints.
  EXPECT_NE(run("/usr/bin/readelf", {"-d", ORVANE_WINDOW_LIBRARY_FILE}).find("libQt6Core.so"), std::string::npos)
      << "the window library is the one with Qt";
}

// Of the window library's own symbols, only the entry table's function is exported.
TEST(SetupCoverage, TheWindowLibraryExportsItsEntryAlone) {
  // -W keeps readelf from shortening long symbol names to fit the line, which would spoil the
  // comparison of names.
  const std::string symbols = run("/usr/bin/readelf", {"--dyn-syms", "-W", ORVANE_WINDOW_LIBRARY_FILE});
  std::vector<std::string> exported;
  std::istringstream lines(symbols);
  for (std::string line; std::getline(lines, line);) {
    // Splitting at white space makes the check independent of how wide readelf prints its columns.
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    // Num: Value Size Type Bind Vis Ndx Name; a defined function or object of global binding.
    if (fields.size() < 8 || fields[6] == "UND" || fields[6] == "ABS" || fields[4] == "LOCAL") continue;
    // This also drops the table's heading, which has eight words as well but "Type" in this place.
    // A weak function or object gets past both conditions and counts as exported.
    if (fields[3] != "FUNC" && fields[3] != "OBJECT") continue;
    // Cuts off a symbol version, so "name@@V1" becomes "name". Without an "@" find returns npos
    // and the whole name is kept.
    exported.push_back(fields[7].substr(0, fields[7].find('@')));
  }
  // The whole list is compared, so a second exported symbol fails the test just as a missing entry
  // function does.
  EXPECT_EQ(exported, std::vector<std::string>{"orvane_window_entry_v1"}) << symbols;
}

} // namespace
} // namespace orvane::setup
