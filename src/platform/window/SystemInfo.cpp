/*
 * Answers three independent questions for the platform: whether and how to open a link, which
 * language the user prefers, and which identifier stands for this machine. Links pass a scheme and
 * character check before they reach the replaceable opener or SDL. The language comes from SDL's
 * locale list, reduced to its language part. The identifier is a salted SHA-256 of the first
 * machine id that can be read. The only state kept between calls is the installed opener.
 */
#include "platform/window/SystemInfo.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_misc.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Changing the salt changes every device identifier and so makes stored encrypted data
// unreadable: it is fixed for the life of the game.
constexpr std::string_view kDeviceIdSalt = "throng-device-id-v1:";

// Written in lower case because IsOpenableUrl lowers the scheme before comparing.
constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http", "https", "mailto", "market"};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 0x7f would be where char is signed.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string Trim(std::string text) {
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // base() of the reverse iterator points just past the last non-space character. Text made only
  // of spaces is already empty after the line above, so this then erases nothing.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

// A file that cannot be opened gives the same empty string as a blank first line, so the caller
// needs one check for both.
std::string ReadFirstLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  if (file) std::getline(file, line);
  return Trim(line);
}

// A function-local static, built on first use, so it is ready even if called during static
// initialisation.
UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}

}  // namespace

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

bool IsOpenableUrl(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string scheme = Lower(url.substr(0, colon));
  if (std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) == kOpenableSchemes.end())
    return false;
  // A bare scheme such as "https:" has nothing to open.
  if (url.size() == colon + 1) return false;
  // With unsigned bytes, UTF-8 sequences (0x80 and up) pass; as signed chars they would be
  // negative and count as control characters.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogWarning("refusing to open a link that is not an http, https, mailto or market URL");
    return false;
  }
  if (const UrlOpener& opener = Opener()) return opener(url);
  // SDL needs a null-terminated string, which a string_view does not promise.
  const std::string copy(url);
  if (SDL_OpenURL(copy.c_str()) != 0) {
    Debug::LogWarning(std::string("cannot open link: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string LanguageOfLocale(std::string_view locale) {
  // Without a separator this is npos, and substr then takes the whole name.
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string language = Lower(locale.substr(0, end));
  if (language == "c" || language == "posix") return {};
  const bool letters =
      std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
  return letters ? language : std::string();
}

std::string SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string language;
  // The list ends with an entry whose language is null. Entries without a usable language are
  // skipped in favour of the next one.
  for (SDL_Locale* entry = locales; entry && entry->language && language.empty(); ++entry)
    language = LanguageOfLocale(entry->language);
  SDL_free(locales);
  return language.empty() ? "en" : language;
}

std::string HashDeviceIdentifier(std::string_view machineId) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  // The two updates hash the same bytes as salt and id joined in one string. The chain stops at
  // the first failing step.
  const bool ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
                  EVP_DigestUpdate(context, kDeviceIdSalt.data(), kDeviceIdSalt.size()) == 1 &&
                  EVP_DigestUpdate(context, machineId.data(), machineId.size()) == 1 &&
                  EVP_DigestFinal_ex(context, digest.data(), &length) == 1;
  EVP_MD_CTX_free(context);
  if (!ok) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  // Each byte becomes two digits, high half first: 0xaf gives "af", so the 32-byte digest gives 64
  // characters.
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xf]);
  }
  return hex;
}

std::string DeviceIdentifier(const std::vector<std::string>& machineIdFiles) {
  for (const std::string& path : machineIdFiles) {
    const std::string machineId = ReadFirstLine(path);
    // The first file with an id decides, so reordering the list can change the identifier on a
    // machine where the files differ.
    if (!machineId.empty()) return HashDeviceIdentifier(machineId);
  }
  Debug::LogWarning("no machine id found; the device identifier is unavailable");
  return {};
}

}  // namespace engine
