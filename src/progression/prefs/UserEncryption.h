#pragma once
// The cipher of the encrypted preferences: AES-256 in ECB mode with PKCS#7 padding, under a key
// derived from this device's identifier, with Base64 as the text form. Deterministic: the same
// text always enciphers to the same Base64 on one device, and differently on another device.
//
// Key: the first min(n - 1, 32) characters of the n-character device identifier, padded on the
// right to 32 with UserEncryptionConfig::kKeyFiller; its 32 ASCII bytes are the key (a byte
// outside ASCII counts as '?'). The key is built on the first call of the run and kept in memory
// only; neither the key nor the identifier is ever logged or stored.
//
// Decrypt calls never fail loudly: input that is not Base64, that does not decipher under this
// device's key (bad length or padding), or whose number payload is not 4 bytes gives nullopt,
// and `failure`, when given, says which. Main thread only (no locking).
#include <optional>
#include <string>
#include <string_view>

enum class DecodeFailure {
  NotBase64,           // the cipher text (or an inner number payload) is not strict Base64
  NotDecipherable,     // not whole AES blocks, or bad padding: another key or damaged text
  WrongPayloadLength,  // a number payload that does not decode to exactly 4 bytes
};

// Short description of a failure for log lines ("not Base64", ...). Holds no entry data.
const char* DescribeDecodeFailure(DecodeFailure failure);

class UserEncryption {
 public:
  // UTF-8 text -> Base64 of its AES cipher text (always at least one 16-byte block, so never
  // empty; "" only when OpenSSL itself failed, which is logged as an error).
  // Cost: one AES pass and one Base64 encoding; builds the key on the first call of the run.
  static std::string EncryptString(std::string_view sourceString);
  // Base64 cipher text -> the UTF-8 text it was made from, or nullopt (see above).
  static std::optional<std::string> DecryptString(std::string_view sourceString,
                                                  DecodeFailure* failure = nullptr);

  // Base64 of the value's 4 bytes, least significant first (IEEE-754 single for a float, two's
  // complement for an int), then EncryptString of that text. Cost: as EncryptString.
  static std::string EncryptFloat(float value);
  static std::string EncryptInt(int value);
  // DecryptString, then Base64-decode, then the value of the 4 bytes; nullopt when any step
  // fails or the payload is not exactly 4 bytes.
  static std::optional<float> DecryptFloat(std::string_view sourceString, DecodeFailure* failure = nullptr);
  static std::optional<int> DecryptInt(std::string_view sourceString, DecodeFailure* failure = nullptr);

  // Builds the shared cipher (reads the device identifier, derives the key). The calls above
  // run it when no cipher exists yet; calling it again rebuilds the cipher.
  static void SetupProvider();

  // Tests: use `identifier` instead of the platform's device identifier, and drop the current
  // cipher so the next call builds a key from it.
  static void SetDeviceIdentifierForTests(std::string identifier);
  // Tests: forget the cipher and any identifier override (the key memory is wiped).
  static void ResetForTests();
};
