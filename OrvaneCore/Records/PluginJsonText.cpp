#include "Records/PluginJsonText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <optional>

namespace orvane {

namespace {

// Copies `text` to `to` and tells whether it is text the JSON writer copies as it is:
// printable ASCII without quotes or backslashes. On false, part of it may have been copied.
// Eight bytes at a time, each word tested as it is copied, with the tests for a byte below a
// bound and for a zero byte that hold for every byte of a word at once.
bool copyingPlain(std::string_view text, char* to) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  auto hasZeroByte = [](std::uint64_t word) { return ((word - ones) & ~word & highs) != 0; };
  auto isPlainWord = [&](std::uint64_t word) {
    // With no high bit set, a byte below 0x20 is the only one that borrows into its own.
    return (word & highs) == 0 && ((word - ones * 0x20) & ~word & highs) == 0 && !hasZeroByte(word ^ (ones * '"')) &&
           !hasZeroByte(word ^ (ones * '\\'));
  };
  auto copyWordAt = [&](std::size_t at) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    std::memcpy(to + at, &word, 8);
    return word;
  };
  if (text.size() < 8) {
    // The bytes after the text are a plain letter.
    std::uint64_t word = ones * 'a';
    if (!text.empty()) std::memcpy(&word, text.data(), text.size());
    std::memcpy(to, &word, text.size());
    return isPlainWord(word);
  }
  for (std::size_t at = 0; at + 8 < text.size(); at += 8) {
    if (!isPlainWord(copyWordAt(at))) return false;
  }
  // The last eight bytes, which may overlap bytes already copied.
  return isPlainWord(copyWordAt(text.size() - 8));
}

// The deepest line a record has: the fields of a sibling.
constexpr int deepestLevel = 3;

// Writes into `out` through a cursor: `out` is grown ahead and cut back to the text at the
// end, so that each piece costs a copy rather than a call that checks and grows the string.
class Writer {
public:
  Writer(std::string& out, std::string_view margin) : out_(out), used_(out.size()) {
    lineBreak_.reserve(1 + margin.size() + 2 * deepestLevel);
    lineBreak_ += '\n';
    lineBreak_ += margin;
    lineBreak_.append(2 * deepestLevel, ' ');
    out_.resize(used_ + slack);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { out_.resize(used_); }

  void string(std::string_view text) {
    room(text.size() + 2);
    char* const at = out_.data() + used_;
    if (copyingPlain(text, at + 1)) {
      at[0] = '"';
      at[text.size() + 1] = '"';
      used_ += text.size() + 2;
      return;
    }
    // Escapes and bytes that are not UTF-8 are left to the library, so that both ways of
    // writing a record agree on every byte.
    raw(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }

  // A line break and the indentation of `depth` levels.
  void breakLine(int depth) { raw(std::string_view(lineBreak_).substr(0, lineBreak_.size() - 2 * (deepestLevel - depth))); }

  // A key of the object at `depth`; `isFirst` tells whether one came before it.
  void key(std::string_view name, int depth, bool& isFirst) {
    if (!isFirst) raw(",");
    isFirst = false;
    breakLine(depth + 1);
    // The names are the record's own, all plain.
    plainString(name);
    raw(": ");
  }

  void optional(std::string_view name, const std::optional<std::string>& value, bool& isFirst) {
    if (!value) return;
    key(name, 0, isFirst);
    string(*value);
  }

  void raw(std::string_view text) {
    room(text.size());
    put(text);
  }

private:
  void plainString(std::string_view text) {
    room(text.size() + 2);
    put('"');
    put(text);
    put('"');
  }

  // More than most records take.
  static constexpr std::size_t slack = 1024;

  void room(std::size_t bytes) {
    if (out_.size() - used_ < bytes) out_.resize(used_ + bytes + slack);
  }
  void put(char c) { out_[used_++] = c; }
  void put(std::string_view text) {
    std::memcpy(out_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }

  std::string& out_;
  std::size_t used_;
  std::string lineBreak_;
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
