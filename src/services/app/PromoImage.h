#pragma once
// The cached cross-promotion image: named after its address in URL-safe Base64 (letters,
// digits, '-', '_', '='), so a name can never hold a '/' or a dot and always stays a plain
// file inside <data>/Images.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace promo_image {

inline constexpr size_t kMaxImageBytes = 8u << 20;
inline constexpr size_t kMaxNameLength = 255;  // longest file name the file systems take

// URL-safe Base64 of the bytes of `text`, with '=' padding.
std::string UrlSafeBase64(std::string_view text);
// The file name for the image at `address`; nullopt when the address is not http(s) or the
// name would be longer than kMaxNameLength.
std::optional<std::string> NameFor(std::string_view address);
// True when `name` is a plain file name of the URL-safe alphabet (so <folder>/<name> stays in
// the folder).
bool IsSafeName(std::string_view name);
// <dataDir>/Images.
std::filesystem::path Folder(const std::filesystem::path& dataDir);

}  // namespace promo_image
