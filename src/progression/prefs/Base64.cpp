#include "progression/prefs/Base64.h"

#include <openssl/evp.h>

#include <cstddef>

namespace prefs {

namespace {

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Number of '=' at the end of a text whose length is a multiple of 4, or -1 when the text
// holds anything but alphabet characters followed by at most two '='.
int PaddingOf(std::string_view text) {
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  const std::string_view body = text.substr(0, text.size() - padding);
  for (char c : body)
    if (!IsAlphabet(c)) return -1;
  return static_cast<int>(padding);
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return text;
  // EVP_EncodeBlock writes the whole block on one line (no newlines) plus a terminating NUL.
  std::vector<unsigned char> out(text.size() + 1);
  const int written = EVP_EncodeBlock(out.data(), bytes.data(), static_cast<int>(bytes.size()));
  text.assign(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written));
  return text;
}

std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const int padding = PaddingOf(text);
  if (padding < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(3 * (text.size() / 4));
  if (text.empty()) return bytes;
  // EVP_DecodeBlock is lenient (it skips surrounding whitespace) and counts padding as zero
  // bytes; the strict check above and the trim below make it exact.
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (decoded != static_cast<int>(bytes.size())) return std::nullopt;
  bytes.resize(bytes.size() - static_cast<std::size_t>(padding));
  return bytes;
}

}  // namespace prefs
