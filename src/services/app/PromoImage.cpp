/*
 * Derives the cache file name of a promotional image from its web address. NameFor checks the
 * scheme, encodes the address and puts the result through IsSafeName. Nothing here touches the
 * disk, and Folder only joins a path.
 */
#include "services/app/PromoImage.h"

#include <openssl/evp.h>

#include <cctype>
#include <vector>

namespace promo_image {

std::string UrlSafeBase64(std::string_view text) {
  // Every 3 bytes, or part of 3, become 4 characters, and EVP_EncodeBlock also writes a closing
  // NUL, hence the extra byte. The returned length leaves that NUL out.
  std::vector<unsigned char> encoded(4 * ((text.size() + 2) / 3) + 1);
  const int length = EVP_EncodeBlock(encoded.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  std::string name(reinterpret_cast<const char*>(encoded.data()), static_cast<size_t>(length));
  for (char& c : name) {
    if (c == '+') c = '-';
    else if (c == '/') c = '_';
  }
  return name;
}

bool IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '=') return false;
  return true;
}

std::optional<std::string> NameFor(std::string_view address) {
  if (!address.starts_with("http://") && !address.starts_with("https://")) return std::nullopt;
  std::string name = UrlSafeBase64(address);
  // In effect this tests the length: 189 address bytes give 252 characters and pass, while 190
  // give 256 and are refused.
  if (!IsSafeName(name)) return std::nullopt;
  return name;
}

std::filesystem::path Folder(const std::filesystem::path& dataDir) { return dataDir / "Images"; }

}  // namespace promo_image
