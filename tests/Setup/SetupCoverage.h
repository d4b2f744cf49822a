#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Does scripts/setup.sh install everything the program and its tests need, and does the Debian
// package declare everything the installed program needs? Worked out from the QML imports, the
// installed QML modules' qmldir files and the executable's linked libraries, each traced to the
// Debian package that owns it.
namespace orvane::setup {

/// The Debian package that owns a file; no value for a file no package owns (`dpkg -S`).
using PackageOwner = std::function<std::optional<std::string>(const std::filesystem::path&)>;

/// The modules named by `import` lines of QML text ("import QtQuick.Layouts", "import QtQuick
/// 2.15 as Q"). Quoted imports, of folders and JavaScript files, name no module. Works on C++
/// too, for QML written in string literals ("import Orvane.Screens\nMain {}").
std::vector<std::string> importsIn(std::string_view text);

/// A QML source of the project and the modules it imports.
struct QmlSource {
  std::string file;     ///< as named in messages, relative to the project
  bool isInstalled;     ///< part of the installed program (not a test)
  std::vector<std::string> imports;
};

/// What the project promises about QML modules.
struct QmlPromises {
  std::set<std::string> ownModules;                  ///< built by the project, not installed
  std::set<std::string> setupPackages;               ///< what scripts/setup.sh installs
  std::map<std::string, std::string> runtimeModules; ///< packaging/qml-modules.txt: module → package
};

/// For a module that is not installed, the Debian package named after it that apt knows
/// ("qml6-module-qtquick-layouts" for QtQuick.Layouts, "qml6-module-qtquick-controls" for
/// QtQuick.Controls.Basic); no value when apt knows none.
using PackageNamedAfter = std::function<std::optional<std::string>(const std::string& module)>;

/// The names Debian gives the package of `module`, the likeliest first: "qml6-module-" and the
/// module's lower-cased parts joined by "-", then with fewer and fewer of its last parts.
std::vector<std::string> packageNamesFor(const std::string& module);

/// One line per broken promise, each naming the module and, where known, its package: a
/// module that is not installed here (its package from `namedAfter`), a package setup does not
/// install, a module of the
/// installed program that packaging/qml-modules.txt lacks or lists with another package, and
/// a listed module nothing imports any more. Follows each module's qmldir ("depends", "import";
/// not "optional import") and the imports of the QML files beside it; QtQml, built into Qt's
/// QML library, brings QtQml.Models (built in too) and QtQml.WorkerScript.
std::vector<std::string> qmlFaults(const std::vector<QmlSource>& sources, const std::filesystem::path& qmlFolder,
                                   const PackageOwner& owner, const QmlPromises& promises,
                                   const PackageNamedAfter& namedAfter = {});

/// A library the executable names itself (its NEEDED entries), with the path the loader finds
/// for it; no path when the loader finds none.
struct LinkedLibrary {
  std::string name;
  std::optional<std::string> path;
};

/// The NEEDED entries of `readelf -d` output.
std::vector<std::string> neededLibraries(std::string_view readelfOutput);

/// The `needed` libraries with their paths from `ldd` output; the others ldd lists (libraries
/// of libraries) are left out.
std::vector<LinkedLibrary> linkedLibraries(std::string_view lddOutput, const std::vector<std::string>& needed);

/// One line per library that the loader does not find, that no package owns, or whose package
/// is not among `runtimePackages` (packaging/runtime-packages.txt).
std::vector<std::string> libraryFaults(const std::vector<LinkedLibrary>& libraries, const PackageOwner& owner,
                                       const std::set<std::string>& runtimePackages);

/// The first field of each line of a list file (the module list's second with `field` 2),
/// without comments ("#" to the end of the line) and empty lines.
std::vector<std::string> listedFields(std::string_view text, int field);

/// The package of `dpkg-query -S` output ("libfoo1:amd64: /usr/lib/…"), without the
/// architecture; no value when dpkg names none.
std::optional<std::string> packageOf(std::string_view dpkgOutput);

} // namespace orvane::setup
