/*
 * Builds two strings from the same plugin records: a grouped listing for reading and a table for
 * spreadsheets. text() settles each plugin's section first, then walks a fixed section order and
 * formats the matching plugins with pluginLine(), so the caller's order survives within a section.
 * csv() goes through the plugins once and passes each field through quoted(). Only text() applies
 * a presenter; the table is built from the record values directly.
 */
#include "Report/Report.h"

#include "Report/DisplayPath.h"

#include <array>
#include <string>
#include <vector>

namespace orvane::Report {

namespace {

enum class Section { lost, covered, unreadable, fine };

struct SectionTitle {
  Section section;
  std::string_view title;
};

// Array order is print order. A Section value without an entry here would silently drop its
// plugins from the text.
constexpr std::array<SectionTitle, 4> sections = {{
    {Section::lost, "LOST — Intel-only, no native version installed. Stops after macOS 27."},
    {Section::covered, "INTEL-ONLY, BUT INSTALLED NATIVELY IN ANOTHER FORMAT"},
    {Section::unreadable, "UNREADABLE"},
    {Section::fine, "FINE"},
}};

constexpr std::string_view separator = " · ";

// The first match wins, so a plugin lands in exactly one section, and whatever passes the three
// tests counts as fine.
Section sectionOf(const Plugin& plugin) {
  if (plugin.isLost()) return Section::lost;
  if (plugin.isCovered()) return Section::covered;
  if (plugin.verdict == Verdict::unreadable) return Section::unreadable;
  return Section::fine;
}

std::string archNames(const std::vector<Arch>& archs) {
  std::string out;
  for (Arch arch : archs) {
    if (!out.empty()) out += '+';
    out += rawValue(arch);
  }
  return out;
}

std::string formatNames(const std::vector<PluginFormat>& formats, std::string_view between) {
  std::string out;
  for (PluginFormat format : formats) {
    if (!out.empty()) out += between;
    out += rawValue(format);
  }
  return out;
}

std::string pluginLine(const Plugin& plugin, const FieldPresenter& present) {
  std::string line = "  " + present(plugin.name);
  if (plugin.version) line += " " + present(*plugin.version);
  line += separator;
  line += rawValue(plugin.format);
  if (plugin.vendor) {
    line += separator;
    line += present(*plugin.vendor);
  }
  line += separator;
  // A missing list prints as "unreadable"; a present but empty one leaves nothing after the
  // separator.
  line += plugin.archs ? archNames(*plugin.archs) : "unreadable";
  if (const auto alternatives = plugin.nativeAlternatives(); !alternatives.empty()) {
    line += separator;
    line += "native as " + formatNames(alternatives, ", ");
  }
  return line;
}

// A spreadsheet reads a cell that begins with one of these as a formula, even inside quotes;
// a leading apostrophe makes it text.
bool readsAsFormula(std::string_view field) {
  return !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

// Inner quotes are doubled, and commas or line feeds stay as they are inside the outer quotes. For
// example, =1" becomes "'=1""".
std::string quoted(std::string_view field) {
  std::string out = "\"";
  if (readsAsFormula(field)) out += '\'';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

} // namespace

std::string text(const std::vector<Plugin>& plugins, const std::vector<ScanRoot>& scanned, const Header& header,
                 const std::optional<ScanSummary>& summary, const FieldPresenter& present) {
  // Calling an empty std::function throws, so a missing presenter is replaced by a plain copy.
  const FieldPresenter shown = present ? present : [](std::string_view field) { return std::string(field); };
  // A given summary is not checked against the plugins, so the counts can differ from the rows
  // listed below them.
  const ScanSummary counts = summary ? *summary : ScanSummary(plugins);

  std::vector<std::string> lines;
  lines.push_back("Orvane — plugin scan, " + isoDate(header.date));
  lines.push_back(std::to_string(counts.total) + " plugins · " + std::to_string(counts.lost) + " lost · " +
                  std::to_string(counts.covered) + " Intel-only with a native version installed · " +
                  std::to_string(counts.fine()) + " fine");

  std::string folders = "Folders: ";
  // A flag rather than the loop index, because skipped roots may come first and must not leave a
  // leading comma.
  bool isFirstFolder = true;
  for (const ScanRoot& root : scanned) {
    if (!root.isEnabled || !root.exists) continue;
    if (!isFirstFolder) folders += ", ";
    // Shortened before presenting: a presenter that changes the path could keep the home prefix
    // from matching.
    folders += shown(DisplayPath::abbreviatingHome(root.path, header.home));
    isFirstFolder = false;
  }
  lines.push_back(std::move(folders));
  lines.emplace_back();

  std::vector<Section> sectionOfPlugin;
  sectionOfPlugin.reserve(plugins.size());
  for (const Plugin& plugin : plugins) sectionOfPlugin.push_back(sectionOf(plugin));

  for (const SectionTitle& section : sections) {
    bool hasTitle = false;
    for (std::size_t i = 0; i < plugins.size(); ++i) {
      if (sectionOfPlugin[i] != section.section) continue;
      // Added at the first match, so a section without plugins leaves neither a title nor a blank
      // line.
      if (!hasTitle) lines.emplace_back(section.title);
      hasTitle = true;
      lines.push_back(pluginLine(plugins[i], shown));
    }
    if (hasTitle) lines.emplace_back();
  }

  // Line feeds go only between lines, so the empty last line supplies the final one: "a" and ""
  // give "a\n".
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

std::string csv(const std::vector<Plugin>& plugins) {
  std::string out = "name,format,vendor,version,architectures,verdict,native_alternatives,bundle\n";
  for (const Plugin& plugin : plugins) {
    // The order must match the column names above. Missing architectures give an empty field here,
    // and the verdict column tells such rows apart.
    const std::array<std::string, 8> fields = {
        plugin.name,
        std::string(rawValue(plugin.format)),
        plugin.vendor.value_or(""),
        plugin.version.value_or(""),
        plugin.archs ? archNames(*plugin.archs) : "",
        std::string(rawValue(plugin.verdict)),
        formatNames(plugin.nativeAlternatives(), "+"),
        plugin.path,
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) out += ',';
      out += quoted(fields[i]);
    }
    out += '\n';
  }
  return out;
}

} // namespace orvane::Report
