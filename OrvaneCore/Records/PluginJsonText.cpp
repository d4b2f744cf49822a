#include "Records/PluginJsonText.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace orvane {

namespace {

// Text that the JSON writer copies as it is: printable ASCII without quotes or backslashes.
bool isPlain(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

class Writer {
public:
  Writer(std::string& out, std::string_view margin) : out_(out), margin_(margin) {}

  void string(std::string_view text) {
    if (isPlain(text)) {
      out_ += '"';
      out_ += text;
      out_ += '"';
      return;
    }
    // Escapes and bytes that are not UTF-8 are left to the library, so that both ways of
    // writing a record agree on every byte.
    out_ += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  // A line break and the indentation of `depth` levels.
  void breakLine(int depth) {
    out_ += '\n';
    out_ += margin_;
    out_.append(static_cast<std::size_t>(depth) * 2, ' ');
  }

  // A key of the object at `depth`; `isFirst` tells whether one came before it.
  void key(std::string_view name, int depth, bool& isFirst) {
    if (!isFirst) out_ += ',';
    isFirst = false;
    breakLine(depth + 1);
    string(name);
    out_ += ": ";
  }

  void optional(std::string_view name, const std::optional<std::string>& value, bool& isFirst) {
    if (!value) return;
    key(name, 0, isFirst);
    string(*value);
  }

  void raw(std::string_view text) { out_ += text; }

private:
  std::string& out_;
  std::string_view margin_;
};

} // namespace

// The keys in the JSON tree's order, which sorts them.
void appendPluginJson(std::string& out, const Plugin& plugin, std::string_view margin) {
  Writer writer(out, margin);
  bool isFirst = true;
  writer.raw("{");
  if (plugin.archs) {
    writer.key("archs", 0, isFirst);
    if (plugin.archs->empty()) {
      writer.raw("[]");
    } else {
      writer.raw("[");
      for (std::size_t i = 0; i < plugin.archs->size(); ++i) {
        if (i > 0) writer.raw(",");
        writer.breakLine(2);
        writer.string(rawValue((*plugin.archs)[i]));
      }
      writer.breakLine(1);
      writer.raw("]");
    }
  }
  writer.key("bundleName", 0, isFirst);
  writer.string(plugin.bundleName);
  writer.optional("executable", plugin.executable, isFirst);
  writer.key("format", 0, isFirst);
  writer.string(rawValue(plugin.format));
  writer.optional("identifier", plugin.identifier, isFirst);
  writer.key("name", 0, isFirst);
  writer.string(plugin.name);
  writer.key("path", 0, isFirst);
  writer.string(plugin.path);
  writer.optional("problem", plugin.problem, isFirst);
  writer.key("siblings", 0, isFirst);
  if (plugin.siblings.empty()) {
    writer.raw("[]");
  } else {
    writer.raw("[");
    for (std::size_t i = 0; i < plugin.siblings.size(); ++i) {
      const Sibling& sibling = plugin.siblings[i];
      if (i > 0) writer.raw(",");
      writer.breakLine(2);
      writer.raw("{");
      bool isFirstOfSibling = true;
      writer.key("format", 2, isFirstOfSibling);
      writer.string(rawValue(sibling.format));
      writer.key("verdict", 2, isFirstOfSibling);
      writer.string(rawValue(sibling.verdict));
      writer.breakLine(2);
      writer.raw("}");
    }
    writer.breakLine(1);
    writer.raw("]");
  }
  writer.optional("vendor", plugin.vendor, isFirst);
  writer.key("verdict", 0, isFirst);
  writer.string(rawValue(plugin.verdict));
  writer.optional("version", plugin.version, isFirst);
  writer.breakLine(0);
  writer.raw("}");
}

} // namespace orvane
