// libFuzzer target: the encrypted preference decoder. The input is a stored entry, key and value
// separated by the first newline, as met when walking raw storage; the whole input is also
// deciphered as text, int and float. Whatever deciphers must encipher back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "progression/prefs/Base64.h"
#include "progression/prefs/SecurePrefs.h"
#include "progression/prefs/UserEncryption.h"

namespace {

// Seeds: entries as this layer writes them, one file each, into $THRONG_FUZZ_SEEDS when set.
void WriteSeeds(const std::filesystem::path& folder) {
  const auto entry = [](std::string_view key, std::string value) {
    return std::string(SecurePrefs::KeyPrefix) + UserEncryption::EncryptString(key) + "\n" + value;
  };
  const std::string seeds[] = {
      entry("CUR_SKIN", std::string(SecurePrefs::ValueIntPrefix) + UserEncryption::EncryptInt(3)),
      entry("UNLOCK_6", std::string(SecurePrefs::ValueIntPrefix) + UserEncryption::EncryptInt(1)),
      entry("COUNT_CUR_SKIN_TRIAL", std::string(SecurePrefs::ValueIntPrefix) + UserEncryption::EncryptInt(-1)),
      entry("VOLUME", std::string(SecurePrefs::ValueFloatPrefix) + UserEncryption::EncryptFloat(0.75f)),
      entry("NAME", std::string(SecurePrefs::ValueStringPrefix) + UserEncryption::EncryptString("")),
      entry("NAME", std::string(SecurePrefs::ValueStringPrefix) + UserEncryption::EncryptString("Throng \xC3\xA9")),
  };
  std::filesystem::create_directories(folder);
  int n = 0;
  for (const std::string& seed : seeds) std::ofstream(folder / ("entry-" + std::to_string(n++))) << seed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  UserEncryption::SetDeviceIdentifierForTests("fuzz-device-0123456789abcdef0123");
  if (const char* folder = std::getenv("THRONG_FUZZ_SEEDS")) WriteSeeds(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  if (const auto plain = UserEncryption::DecryptString(text)) {
    if (UserEncryption::DecryptString(UserEncryption::EncryptString(*plain)) != plain) __builtin_trap();
  }
  (void)UserEncryption::DecryptInt(text);
  (void)UserEncryption::DecryptFloat(text);
  (void)prefs::Base64Decode(text);
  const size_t newline = text.find('\n');
  if (newline != std::string_view::npos) {
    const std::string_view key = text.substr(0, newline), value = text.substr(newline + 1);
    (void)SecurePrefs::IsEncryptedKey(key);
    (void)SecurePrefs::DecryptKey(key);
    (void)SecurePrefs::GetValue(key, value);
  }
  return 0;
}
