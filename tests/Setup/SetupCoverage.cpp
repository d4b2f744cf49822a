/*
 * Compares what a program uses with what its package lists promise and returns each mismatch as a
 * sentence. The QML side takes module names found in source text, follows them through the qmldir
 * and QML files on disk, and checks which package owns each qmldir. The library side runs in three
 * steps: names from readelf, paths from ldd, then owners. No tool is started here: callers pass
 * tool output in as text and package lookups as functions, so tests can put fixed tables in their
 * place.
 */
#include "SetupCoverage.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace orvane::setup {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so callers see it as having no requirements
// and no imports.
std::string contentOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> wordsOf(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// QtQuick.Layouts becomes <qmlFolder>/QtQuick/Layouts/qmldir; a version directory is never tried.
fs::path qmldirOf(const fs::path& qmlFolder, const std::string& module) {
  std::string relative = module;
  for (char& c : relative) {
    if (c == '.') c = '/';
  }
  return qmlFolder / relative / "qmldir";
}

// The modules a qmldir requires; an optional import is used only where it is installed.
std::vector<std::string> requiredBy(const std::string& qmldirText) {
  std::vector<std::string> modules;
  std::istringstream lines(qmldirText);
  for (std::string line; std::getline(lines, line);) {
    // The keyword must be the first word, which is what drops "optional import X": its first word
    // is "optional". For "depends QtQuick.Templates auto" the second word is taken and the version
    // ignored.
    const std::vector<std::string> words = wordsOf(line);
    if (words.size() >= 2 && (words[0] == "depends" || words[0] == "import")) modules.push_back(words[1]);
    if (words.size() >= 3 && words[0] == "default" && words[1] == "import") modules.push_back(words[2]);
  }
  return modules;
}

// Modules inside Qt's own libraries, with no qmldir on disk, and what they import from C++.
const std::map<std::string, std::vector<std::string>> builtIn = {
    {"QtQml", {"QtQml.Models", "QtQml.WorkerScript"}},
    {"QtQml.Models", {}},
};

struct Reached {
  std::string by; ///< "imported by …", for messages
  // Only ever goes from false to true during the walk, which is what lets the walk end.
  bool isInstalled = false;
};

} // namespace

std::vector<std::string> importsIn(std::string_view text) {
  // "import" at the start of a line, or of a C++ string literal or after its "\n".
  static const std::regex pattern(R"((?:^|\n|"|\\n)[ \t]*import[ \t]+([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)*))");
  std::vector<std::string> modules;
  // The regex iterators point into this string, so it has to outlive the loop.
  const std::string copy(text);
  // A match takes in the newline or quote before "import" but stops after the module name, so the
  // next line's newline is still there for the next match. Versions and "as" names are left out;
  // repeated imports stay repeated.
  for (auto match = std::sregex_iterator(copy.begin(), copy.end(), pattern); match != std::sregex_iterator(); ++match) {
    modules.push_back((*match)[1].str());
  }
  return modules;
}

std::vector<std::string> packageNamesFor(const std::string& module) {
  std::vector<std::string> parts;
  std::istringstream in(module);
  for (std::string part; std::getline(in, part, '.');) {
    // std::tolower is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    parts.push_back(part);
  }
  std::vector<std::string> names;
  // QtQuick.Controls.Basic gives qml6-module-qtquick-controls-basic, then
  // qml6-module-qtquick-controls, then qml6-module-qtquick. An empty module name has no parts and
  // gives no names.
  for (std::size_t count = parts.size(); count > 0; --count) {
    std::string name = "qml6-module";
    for (std::size_t i = 0; i < count; ++i) name += "-" + parts[i];
    names.push_back(name);
  }
  return names;
}

// Walks the import graph from the sources, taking the newest queued module first, then compares
// the runtime list with what was reached. The order of the faults follows that walk, so callers
// that compare text depend on it.
std::vector<std::string> qmlFaults(const std::vector<QmlSource>& sources, const fs::path& qmlFolder,
                                   const PackageOwner& owner, const QmlPromises& promises,
                                   const PackageNamedAfter& namedAfter) {
  // Every module reached, first by whom; a module the installed program reaches anywhere counts
  // as installed.
  std::map<std::string, Reached> reached;
  std::vector<std::string> queue;
  auto reach = [&](const std::string& module, const std::string& by, bool isInstalled) {
    auto [entry, isNew] = reached.try_emplace(module, Reached{by, isInstalled});
    // A module first reached from a test and later from the installed program is queued again, so
    // that the modules below it are marked installed too. Since the flag never goes back, a module
    // is queued at most twice and import cycles end.
    if (isNew || (isInstalled && !entry->second.isInstalled)) {
      entry->second.isInstalled = entry->second.isInstalled || isInstalled;
      queue.push_back(module);
    }
  };
  for (const QmlSource& source : sources) {
    for (const std::string& module : source.imports) reach(module, "imported by " + source.file, source.isInstalled);
  }

  std::vector<std::string> faults;
  std::set<std::string> reported;
  while (!queue.empty()) {
    const std::string module = queue.back();
    queue.pop_back();
    // This reference stays valid while reach adds entries, because inserting into a std::map does
    // not move existing ones.
    const Reached& how = reached.at(module);
    const std::string name = "QML module \"" + module + "\" (" + how.by + ")";
    // Own modules are not followed; what they import counts only if their files are among the
    // sources.
    if (promises.ownModules.contains(module)) continue;
    if (const auto found = builtIn.find(module); found != builtIn.end()) {
      for (const std::string& next : found->second) reach(next, "imported by QML module \"" + module + "\"", how.isInstalled);
      continue;
    }
    const fs::path qmldir = qmldirOf(qmlFolder, module);
    if (!fs::is_regular_file(qmldir)) {
      // On a second visit the module is already reported, so neither the message nor the package
      // lookup is repeated.
      if (!reported.insert(module).second) continue;
      // The default argument is an empty std::function, and calling one throws, so it is tested
      // first.
      const std::optional<std::string> package = namedAfter ? namedAfter(module) : std::nullopt;
      if (package) {
        faults.push_back(name + " is not installed here (no " + qmldir.string() + "); it comes from the Debian package " +
                         *package + " (named after it), which scripts/setup.sh does not install");
      } else {
        faults.push_back(name + " is not installed here (no " + qmldir.string() +
                         "), and apt knows no package named after it; scripts/setup.sh must install it");
      }
      continue;
    }
    for (const std::string& next : requiredBy(contentOf(qmldir))) {
      reach(next, "required by QML module \"" + module + "\"", how.isInstalled);
    }
    // Looks only at files directly beside the qmldir; subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(qmldir.parent_path())) {
      if (entry.path().extension() != ".qml") continue;
      for (const std::string& next : importsIn(contentOf(entry.path()))) {
        if (next != module) reach(next, "imported by QML module \"" + module + "\"", how.isInstalled);
      }
    }
    const std::optional<std::string> package = owner(qmldir);
    if (!package) {
      if (reported.insert(module).second) faults.push_back(name + " belongs to no Debian package (" + qmldir.string() + ")");
      continue;
    }
    // The insert comes last in the condition, so a module is marked as reported only when this
    // fault is really added.
    if (!promises.setupPackages.contains(*package) && reported.insert(module).second) {
      faults.push_back(name + " comes from the Debian package " + *package + ", which scripts/setup.sh does not install");
    }
    // Modules that only tests reach need no entry in the runtime list.
    if (!how.isInstalled) continue;
    const auto listed = promises.runtimeModules.find(module);
    if (listed == promises.runtimeModules.end()) {
      faults.push_back(name + " is missing from packaging/qml-modules.txt (its package is " + *package + ")");
    } else if (listed->second != *package) {
      faults.push_back("packaging/qml-modules.txt gives " + listed->second + " for QML module \"" + module + "\", but " +
                       *package + " provides it");
    }
  }
  // Has to wait until the walk is over, since a later import can still turn isInstalled on. An
  // entry reached only from tests counts as unused.
  for (const auto& [module, package] : promises.runtimeModules) {
    const auto found = reached.find(module);
    if (found == reached.end() || !found->second.isInstalled) {
      faults.push_back("packaging/qml-modules.txt lists QML module \"" + module + "\" (" + package +
                       "), which the installed program does not import");
    }
  }
  return faults;
}

std::vector<std::string> neededLibraries(std::string_view readelfOutput) {
  // Only NEEDED rows match; a SONAME row also has a name in brackets but is passed over.
  static const std::regex pattern(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
  std::vector<std::string> names;
  const std::string copy(readelfOutput);
  for (auto match = std::sregex_iterator(copy.begin(), copy.end(), pattern); match != std::sregex_iterator(); ++match) {
    names.push_back((*match)[1].str());
  }
  return names;
}

std::vector<LinkedLibrary> linkedLibraries(std::string_view lddOutput, const std::vector<std::string>& needed) {
  // "\tlibfoo.so.1 => /lib/x86_64-linux-gnu/libfoo.so.1 (0x…)" or "\tlibfoo.so.1 => not found";
  // the loader itself is named by its path alone: "\t/lib64/ld-linux-x86-64.so.2 (0x…)".
  std::map<std::string, std::optional<std::string>> paths;
  std::istringstream lines{std::string(lddOutput)};
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> words = wordsOf(line);
    if (words.size() == 2 && words[0].starts_with('/')) {
      // The loader is stored under its bare file name, the form a NEEDED entry uses:
      // /lib64/ld-linux-x86-64.so.2 is found as ld-linux-x86-64.so.2.
      paths[words[0].substr(words[0].rfind('/') + 1)] = words[0];
      continue;
    }
    // Drops lines without an arrow, such as "linux-vdso.so.1 (0x…)", which has no file behind it.
    if (words.size() < 3 || words[1] != "=>") continue;
    paths[words[0]] = words[2] == "not" ? std::nullopt : std::optional<std::string>(words[2]);
  }
  std::vector<LinkedLibrary> libraries;
  for (const std::string& name : needed) {
    const auto found = paths.find(name);
    // Keeps the order of needed. A name ldd never mentioned gets no path, just like one marked
    // "not found".
    libraries.push_back({name, found != paths.end() ? found->second : std::nullopt});
  }
  return libraries;
}

std::vector<std::string> libraryFaults(const std::vector<LinkedLibrary>& libraries, const PackageOwner& owner,
                                       const std::set<std::string>& runtimePackages) {
  std::vector<std::string> faults;
  for (const LinkedLibrary& library : libraries) {
    // Must come before the owner lookup, which dereferences the path.
    if (!library.path) {
      faults.push_back("library " + library.name + " is not found by the loader");
      continue;
    }
    const std::optional<std::string> package = owner(*library.path);
    if (!package) {
      faults.push_back("library " + library.name + " (" + *library.path + ") belongs to no Debian package");
    } else if (!runtimePackages.contains(*package)) {
      faults.push_back("library " + library.name + " comes from the Debian package " + *package +
                       ", which packaging/runtime-packages.txt does not list");
    }
  }
  return faults;
}

std::vector<std::string> listedFields(std::string_view text, int field) {
  std::vector<std::string> values;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    // Without a "#", find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    const std::vector<std::string> words = wordsOf(line);
    // Fields count from 1, so field must be at least 1. A line with too few words is skipped,
    // which makes the results for fields 1 and 2 differ in length.
    if (words.size() >= static_cast<std::size_t>(field)) values.push_back(words[static_cast<std::size_t>(field) - 1]);
  }
  return values;
}

std::optional<std::string> packageOf(std::string_view dpkgOutput) {
  const std::size_t colon = dpkgOutput.find(':');
  // Empty output has no colon and so names no package. The first colon also ends the name before
  // an architecture: "libc6:amd64: /…" gives libc6.
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string package(dpkgOutput.substr(0, colon));
  // "pkg1, pkg2: /path" for a path several packages share; the first is enough here.
  package = package.substr(0, package.find(','));
  // A space left after the comma cut means the text is no package name, as in dpkg's "diversion by
  // dash from: /bin/sh". Testing before the cut would reject every shared path.
  if (package.find(' ') != std::string::npos) return std::nullopt;
  return package;
}

} // namespace orvane::setup
