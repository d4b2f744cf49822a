/*
 * Rewrites text so that control characters reach a terminal as visible escapes. escapingControls
 * goes through the bytes once and takes the first form that fits: printable ASCII as it is, a
 * short escape, octal, or a whole UTF-8 sequence once sequenceLength has accepted it.
 * escapingC1InJson is separate and replaces one kind of character, because its result must still
 * parse as the same JSON.
 */
#include "CLI/TerminalText.h"

#include <array>
#include <cstdint>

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

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 when it is not one.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  std::uint32_t value = 0;
  // 0xC0 and 0xC1 could only start overlong forms and leads above 0xF4 only values past U+10FFFF,
  // so both fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, value = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 80 A6 goes 0x2, 0x80, 0x2026.
    value = (value << 6) | (byte(at + i) & 0x3Fu);
  }
  // Refuses overlong forms (E0 80 80 gives 0, below 0x800) and surrogates (ED A0 80 gives 0xD800).
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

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
    const std::size_t length = sequenceLength(text, at);
    // U+0080 to U+009F are encoded as C2 80 to C2 9F. Testing the length first keeps the read of
    // the second byte in range.
    const bool isC1Control = length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[at + 1]) < 0xA0;
    if (length == 0 || isC1Control) {
      // A malformed byte is consumed alone, so the next one is judged afresh: FF 41 becomes
      // "\377A".
      const std::size_t count = length == 0 ? 1 : length;
      for (std::size_t i = 0; i < count; ++i) appendOctal(out, static_cast<std::uint8_t>(text[at + i]));
      at += count;
      continue;
    }
    out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

std::string escapingC1InJson(std::string_view json) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(json.size());
  for (std::size_t at = 0; at < json.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(json[at]);
    const bool isC1 = byte == 0xC2 && at + 1 < json.size() && static_cast<std::uint8_t>(json[at + 1]) >= 0x80 &&
                      static_cast<std::uint8_t>(json[at + 1]) < 0xA0;
    if (!isC1) {
      out.push_back(json[at]);
      continue;
    }
    const auto code = static_cast<std::uint8_t>(json[at + 1]);
    out += "\\u00";
    out.push_back(hex[code >> 4]);
    out.push_back(hex[code & 0x0F]);
    ++at;
  }
  return out;
}

} // namespace orvane::TerminalText
