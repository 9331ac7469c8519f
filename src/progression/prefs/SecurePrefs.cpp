/*
 * Turns typed reads and writes into enciphered string entries of PlayerPrefs. A write enciphers
 * the value, then Store enciphers the key and joins tag and payload; a read goes through
 * StoredPayload, which finds the entry and strips its tag, and Read, which deciphers the rest or
 * falls back to the default. DecryptKey and GetValue work the other way, from a raw storage key
 * back to the plain one.
 */
#include "progression/prefs/SecurePrefs.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/prefs/UserEncryption.h"

namespace {

// Lookup works only because enciphering is deterministic: the same plain key gives the same
// storage key under one device key. "CUR_SKIN" (8 bytes) pads to 16, becomes 24 Base64 characters
// and, with the prefix, a key of 28.
std::string StorageKey(std::string_view plainKey) {
  const std::string cipherKey = UserEncryption::EncryptString(plainKey);
  // Even an empty plain key enciphers to a full block, so an empty result means the cipher failed.
  // Going on would file every such entry under the bare prefix.
  if (cipherKey.empty()) return {};
  return std::string(SecurePrefs::KeyPrefix) + cipherKey;
}

bool Store(std::string_view plainKey, std::string_view tag, const std::string& payload) {
  const std::string storageKey = StorageKey(plainKey);
  if (storageKey.empty() || payload.empty()) {
    engine::Debug::LogError("SecurePrefs: could not encipher \"" + std::string(plainKey) + "\"; nothing stored");
    return false;
  }
  return engine::PlayerPrefs::SetString(storageKey, std::string(tag) + payload);
}

bool IsKnownTag(char tag) {
  return tag == SecurePrefs::ValueFloatPrefix[0] || tag == SecurePrefs::ValueIntPrefix[0] ||
         tag == SecurePrefs::ValueStringPrefix[0];
}

void WarnUndecodable(std::string_view plainKey, const char* why) {
  engine::Debug::LogWarning("SecurePrefs: stored entry \"" + std::string(plainKey) + "\" " + why +
                            "; reading the default");
}

// The enciphered payload of `plainKey`'s entry (after its tag), or nullopt when the caller's
// default applies: absent, empty, or an unknown tag (warned).
std::optional<std::string> StoredPayload(std::string_view plainKey) {
  const std::string storageKey = StorageKey(plainKey);
  if (storageKey.empty()) return std::nullopt;
  std::string stored = engine::PlayerPrefs::GetString(storageKey, "");
  // An absent entry arrives as the "" default. Leaving here, before the tag check, keeps the first
  // read of a key from logging a warning.
  if (stored.empty()) return std::nullopt;
  if (!IsKnownTag(stored[0])) {
    WarnUndecodable(plainKey, "has an unknown type tag");
    return std::nullopt;
  }
  return stored.substr(1);
}

// Value is deduced from the default, which is why GetString passes a std::string: the result must
// own its text. The decrypt function fills `failure` only when it returns nullopt, so it is read
// only then.
template <typename Value, typename Decrypt>
Value Read(std::string_view plainKey, Value defaultValue, Decrypt decrypt) {
  const std::optional<std::string> payload = StoredPayload(plainKey);
  if (!payload) return defaultValue;
  DecodeFailure failure{};
  auto value = decrypt(*payload, &failure);
  if (!value) {
    WarnUndecodable(plainKey, DescribeDecodeFailure(failure));
    return defaultValue;
  }
  return *value;
}

}  // namespace

bool SecurePrefs::SetFloat(std::string_view key, float value) {
  return Store(key, ValueFloatPrefix, UserEncryption::EncryptFloat(value));
}

bool SecurePrefs::SetInt(std::string_view key, int value) {
  return Store(key, ValueIntPrefix, UserEncryption::EncryptInt(value));
}

bool SecurePrefs::SetString(std::string_view key, std::string_view value) {
  return Store(key, ValueStringPrefix, UserEncryption::EncryptString(value));
}

bool SecurePrefs::SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0); }

float SecurePrefs::GetFloat(std::string_view key, float defaultValue) {
  return Read(key, defaultValue, &UserEncryption::DecryptFloat);
}

int SecurePrefs::GetInt(std::string_view key, int defaultValue) {
  return Read(key, defaultValue, &UserEncryption::DecryptInt);
}

std::string SecurePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Read(key, std::string(defaultValue), &UserEncryption::DecryptString);
}

// A stored int other than 1 reads as false, even when the default is true.
bool SecurePrefs::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

bool SecurePrefs::IsEncryptedKey(std::string_view key) { return key.starts_with(KeyPrefix); }

namespace {

// The warning can't name the entry, as its plain key is the very text that failed to decipher.
std::optional<std::string> DecipherKeyText(std::string_view cipherText) {
  DecodeFailure failure{};
  std::optional<std::string> plainKey = UserEncryption::DecryptString(cipherText, &failure);
  if (!plainKey)
    engine::Debug::LogWarning(std::string("SecurePrefs: storage key ") + DescribeDecodeFailure(failure));
  return plainKey;
}

}  // namespace

std::optional<std::string> SecurePrefs::DecryptKey(std::string_view encryptedKey) {
  if (!IsEncryptedKey(encryptedKey)) {
    engine::Debug::LogError(NoMatchMessage);
    return std::nullopt;
  }
  return DecipherKeyText(encryptedKey.substr(KeyPrefix.size()));
}

// Only the tag is taken from `encryptedValue`; the value itself is read again from storage under
// the deciphered key. If that entry is absent by then, the result is 0 or "" rather than nullopt.
std::optional<engine::PrefValue> SecurePrefs::GetValue(std::string_view encryptedKey,
                                                       std::string_view encryptedValue) {
  const char tag = encryptedValue.empty() ? '\0' : encryptedValue[0];
  if (!IsKnownTag(tag)) {
    engine::Debug::LogError(NoMatchMessage);
    return std::nullopt;
  }
  // substr throws when it starts past the end, so a key no longer than the prefix becomes an empty
  // text, which DecipherKeyText then rejects.
  const std::string_view cipherKey =
      encryptedKey.size() > KeyPrefix.size() ? encryptedKey.substr(KeyPrefix.size()) : std::string_view{};
  const std::optional<std::string> plainKey = DecipherKeyText(cipherKey);
  if (!plainKey) return std::nullopt;
  if (tag == ValueFloatPrefix[0]) return GetFloat(*plainKey, 0.0f);
  if (tag == ValueIntPrefix[0]) return GetInt(*plainKey, 0);
  return GetString(*plainKey, "");
}
