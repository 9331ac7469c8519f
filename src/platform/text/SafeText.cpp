/*
 * Copies text into a printable form, one character at a time. Printable ASCII and valid UTF-8
 * sequences pass through unchanged, and other bytes go to AppendEscaped. Quoted and OneLine both
 * build on SafeText.
 */
#include "platform/text/SafeText.h"

#include <cstdio>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence starting at text[i] (2 to 4), or 0 when it is not one.
std::size_t Utf8Sequence(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned int min = 0;
  unsigned int code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80, code = lead & 0x1Fu;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800, code = lead & 0x0Fu;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000, code = lead & 0x07u;
  else return 0;
  if (i + length > text.size()) return 0;
  // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  // Refuses overlong forms (a code that fits a shorter sequence), values past the Unicode range
  // and surrogates.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // C1 controls (U+0080..U+009F) act on terminals too.
  if (code >= 0x80 && code <= 0x9F) return 0;
  return length;
}

void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
      out += hex;
    }
  }
}

}  // namespace

std::string SafeText(std::string_view text, std::size_t limit) {
  std::string out;
  out.reserve(text.size() < limit ? text.size() : limit);
  std::size_t i = 0;
  while (i < text.size()) {
    // The limit counts input bytes and is tested only between characters. With limit 80, a
    // three-byte character starting at offset 79 is still copied whole, and escapes can make the
    // output longer than the limit.
    if (i >= limit) {
      out += "\xE2\x80\xA6";  // …
      break;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) AppendEscaped(out, c);
      else out += static_cast<char>(c);
      ++i;
      continue;
    }
    const std::size_t length = Utf8Sequence(text, i);
    // Only the first byte is escaped; scanning resumes at the next one, so valid text after a bad
    // byte survives.
    if (length == 0) {
      AppendEscaped(out, c);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string Quoted(std::string_view text, std::size_t limit) {
  std::string out(1, '"');
  out.append(SafeText(text, limit)).push_back('"');
  return out;
}

std::string OneLine(std::string_view message, std::size_t limit) { return SafeText(message, limit); }

}  // namespace engine
