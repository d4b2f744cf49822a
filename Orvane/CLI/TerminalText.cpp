#include "CLI/TerminalText.h"

#include <cstdint>
#include <optional>

namespace orvane::TerminalText {

namespace {

// Writes three digits every time, so a digit that follows in the text cannot be taken for part of
// the escape. 0x1B gives 0, 3, 3: "\033".
void appendOctal(std::string& out, std::uint8_t byte) {
  out.push_back('\\');
  out.push_back(static_cast<char>('0' + ((byte >> 6) & 7)));
  out.push_back(static_cast<char>('0' + ((byte >> 3) & 7)));
  out.push_back(static_cast<char>('0' + (byte & 7)));
}

struct Sequence {
  std::size_t length;
  std::uint32_t value;
};

// The well-formed UTF-8 sequence starting at `at`, or nothing when it is not one.
std::optional<Sequence> sequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  std::uint32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, value = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(at + i) & 0x3Fu);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return Sequence{length, value};
}

bool isC1Control(std::uint32_t value) { return value >= 0x80 && value < 0xA0; }

// The embeddings and overrides (LRE, RLE, PDF, LRO, RLO) and the isolates (LRI, RLI, FSI, PDI):
// a terminal that lays out bidirectional text reorders the rest of the line after them.
bool isBidiControl(std::uint32_t value) { return (value >= 0x202A && value <= 0x202E) || (value >= 0x2066 && value <= 0x2069); }

void appendUnicodeEscape(std::string& out, std::uint32_t value, const char* digits) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(digits[(value >> shift) & 0xF]);
}

constexpr char upperHex[] = "0123456789ABCDEF";
// The JSON writer's own escapes ("\u001b") use lower-case digits.
constexpr char lowerHex[] = "0123456789abcdef";

char simpleEscape(std::uint8_t byte) {
  switch (byte) {
  case '\a': return 'a';
  case '\b': return 'b';
  case '\t': return 't';
  case '\n': return 'n';
  case '\v': return 'v';
  case '\f': return 'f';
  case '\r': return 'r';
  // Without this, a name holding a backslash and "n" would look the same as one holding a line
  // feed.
  case '\\': return '\\';
  // 0 means no short form. The NUL byte lands here as well and is written as "\000".
  default: return 0;
  }
}

} // namespace

std::string escapingControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out.push_back(text[at++]);
      continue;
    }
    if (const char escape = simpleEscape(byte)) {
      out.push_back('\\');
      out.push_back(escape);
      ++at;
      continue;
    }
    if (byte < 0x80) {
      appendOctal(out, byte);
      ++at;
      continue;
    }
    const std::optional<Sequence> sequence = sequenceAt(text, at);
    if (!sequence || isC1Control(sequence->value)) {
      const std::size_t count = sequence ? sequence->length : 1;
      for (std::size_t i = 0; i < count; ++i) appendOctal(out, static_cast<std::uint8_t>(text[at + i]));
      at += count;
      continue;
    }
    if (isBidiControl(sequence->value)) {
      appendUnicodeEscape(out, sequence->value, upperHex);
    } else {
      out.append(text.substr(at, sequence->length));
    }
    at += sequence->length;
  }
  return out;
}

// The writer's output is valid UTF-8 and every byte looked for here lies inside a string, so
// a byte of 0x7F or the start of a C1 or bidirectional sequence is always that character.
std::string escapingControlsInJson(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t at = 0; at < json.size();) {
    const auto byte = static_cast<std::uint8_t>(json[at]);
    if (byte == 0x7F) {
      appendUnicodeEscape(out, byte, lowerHex);
      ++at;
      continue;
    }
    if (byte < 0x80) {
      out.push_back(json[at++]);
      continue;
    }
    const std::optional<Sequence> sequence = sequenceAt(json, at);
    if (sequence && (isC1Control(sequence->value) || isBidiControl(sequence->value))) {
      appendUnicodeEscape(out, sequence->value, lowerHex);
      at += sequence->length;
      continue;
    }
    out.push_back(json[at++]);
  }
  return out;
}

} // namespace orvane::TerminalText
