#pragma once
// Encrypted preferences on top of the platform preference storage. Each logical entry is one
// platform string entry:
//   key   "ENC-" + UserEncryption::EncryptString(plain key)
//   value tag + UserEncryption::Encrypt...(value), the tag being ValueFloatPrefix ("0"),
//         ValueIntPrefix ("1") or ValueStringPrefix ("2")
// Numbers are the Base64 of their 4 little-endian bytes before enciphering, so they pass
// through Base64 twice. A bool is the int 1 or 0.
//
// Reads never fail: an absent or empty entry gives the caller's default, and so does an entry
// that does not decode (unknown tag, not Base64, not decipherable under this device's key, a
// number payload that is not 4 bytes), with a warning line naming the plain key. A known tag
// other than the one asked for is not checked: a float entry read with GetInt gives the int
// with the same 4 bytes.
//
// Cost: every call enciphers the plain key again (one AES pass and one Base64 encoding), a read
// also deciphers the value; nothing is cached. Writes go straight to the platform storage and
// are made durable by its Save. Meant for discrete moments (a level end, a button press), not
// per frame. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/PrefValue.h"

class SecurePrefs {
 public:
  static constexpr std::string_view KeyPrefix = "ENC-";
  static constexpr std::string_view ValueFloatPrefix = "0";
  static constexpr std::string_view ValueIntPrefix = "1";
  static constexpr std::string_view ValueStringPrefix = "2";

  // Error line of DecryptKey and GetValue when the input is not a storage entry of this layer.
  static constexpr std::string_view NoMatchMessage =
      "Could not decrypt item, no match found in known encrypted key prefixes";

  // Store one entry. False when the platform storage did not write it to its file (it still
  // holds it for the session; see PlayerPrefs) or the cipher failed (logged).
  static bool SetFloat(std::string_view key, float value);
  static bool SetInt(std::string_view key, int value);
  static bool SetString(std::string_view key, std::string_view value);
  // SetInt with 1 for true, 0 for false.
  static bool SetBool(std::string_view key, bool value);

  // The stored value, or `defaultValue` (see above).
  static float GetFloat(std::string_view key, float defaultValue);
  static int GetInt(std::string_view key, int defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  // True exactly when GetInt(key, defaultValue ? 1 : 0) is 1.
  static bool GetBool(std::string_view key, bool defaultValue);

  // True when `key` begins with "ENC-". Free.
  static bool IsEncryptedKey(std::string_view key);
  // The plain key of a storage key. Without the "ENC-" prefix: the NoMatchMessage error line
  // and nullopt; with a text after it that does not decipher: a warning line and nullopt.
  static std::optional<std::string> DecryptKey(std::string_view encryptedKey);
  // Reads an entry met while walking raw storage. The storage key is deciphered from its 5th
  // character on (its prefix is not checked); the first character of the storage value picks
  // the read: "0" GetFloat(key, 0), "1" GetInt(key, 0), "2" GetString(key, ""). Any other first
  // character (or an empty value): the NoMatchMessage error line and nullopt. A key that does
  // not decipher: a warning line and nullopt.
  static std::optional<engine::PrefValue> GetValue(std::string_view encryptedKey, std::string_view encryptedValue);
};
