/*
 * Enciphers strings and 4-byte numbers with AES-256 in ECB mode under a key built from the device
 * identifier, and gives the result as Base64. Numbers are turned into Base64 text first and then
 * take the string path, so EncryptString and DecryptString carry all the traffic to RunCipher. The
 * provider holding the key is built on first use and kept until it is set up again or reset.
 * Decoding failures come back as nullopt with a reason, while a failed encryption gives an empty
 * string.
 */
#include "progression/prefs/UserEncryption.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/window/SystemInfo.h"
#include "progression/prefs/Base64.h"
#include "progression/prefs/UserEncryptionConfig.h"

namespace {

using KeyBytes = std::array<unsigned char, UserEncryptionConfig::kKeyLength>;

// The shared cipher: the algorithm and the device key. Each call builds its own transform
// from it, so no state carries over between calls.
struct CipherProvider {
  const EVP_CIPHER* cipher = nullptr;
  KeyBytes key{};
  // Wipes the key whenever a provider is dropped or replaced; a plain release would leave its
  // bytes in freed memory.
  ~CipherProvider() { OPENSSL_cleanse(key.data(), key.size()); }
};

// Null until the first cipher call and again after either test hook, which makes the next call
// derive the key afresh.
std::unique_ptr<CipherProvider> provider;
std::optional<std::string> identifierOverride;

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Copies identifier bytes into a key prefilled with the filler. "ABCDE" gives A, B, C, D and then
// filler; a one-character identifier gives filler alone. Entries already stored decipher only
// under the same key bytes, so a change to this mapping makes them read as defaults.
KeyBytes DeriveKey(const std::string& identifier) {
  KeyBytes key;
  key.fill(static_cast<unsigned char>(UserEncryptionConfig::kKeyFiller));
  // n - 1 characters of an n-character identifier, at most the key length. An empty identifier
  // contributes nothing (rather than a negative count).
  const std::size_t used = identifier.empty() ? 0 : std::min<std::size_t>(identifier.size() - 1, key.size());
  for (std::size_t i = 0; i < used; ++i) {
    const auto c = static_cast<unsigned char>(identifier[i]);
    // Works per byte, so a two-byte UTF-8 character becomes two question marks.
    key[i] = c < 0x80 ? c : static_cast<unsigned char>('?');
  }
  return key;
}

CipherProvider& Provider() {
  if (!provider) UserEncryption::SetupProvider();
  return *provider;
}

// Runs the whole of `input` through a fresh transform as one final block sequence.
std::optional<std::vector<std::uint8_t>> RunCipher(bool encrypt, const std::uint8_t* input, std::size_t size) {
  const CipherProvider& shared = Provider();
  Context context(EVP_CIPHER_CTX_new());
  // The null before the encrypt flag is the IV, which ECB doesn't take.
  if (!context || EVP_CipherInit_ex(context.get(), shared.cipher, nullptr, shared.key.data(), nullptr,
                                    encrypt ? 1 : 0) != 1)
    return std::nullopt;
  const int blockSize = EVP_CIPHER_CTX_get_block_size(context.get());
  // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32, exactly the input plus one
  // block.
  std::vector<std::uint8_t> output(size + static_cast<std::size_t>(blockSize));
  int written = 0;
  int finalWritten = 0;
  // Empty input skips the update, and the final call alone writes a whole block of padding. When
  // deciphering, the final call checks the padding, which is where a wrong key usually shows.
  if ((size > 0 && EVP_CipherUpdate(context.get(), output.data(), &written, input, static_cast<int>(size)) != 1) ||
      EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
    return std::nullopt;
  output.resize(static_cast<std::size_t>(written + finalWritten));
  return output;
}

template <typename Number>
std::string EncryptNumber(Number value) {
  static_assert(sizeof(Number) == 4);
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // Shifts fix the byte order whatever the machine's own. The int 5 gives 05 00 00 00, then
  // "BQAAAA==", whose 8 characters are enciphered as one 16-byte block.
  const std::array<std::uint8_t, 4> littleEndian = {
      static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
      static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  return UserEncryption::EncryptString(prefs::Base64Encode(littleEndian));
}

template <typename Number>
std::optional<Number> DecryptNumber(std::string_view sourceString, DecodeFailure* failure) {
  const std::optional<std::string> payload = UserEncryption::DecryptString(sourceString, failure);
  if (!payload) return std::nullopt;
  const auto bytes = prefs::Base64Decode(*payload);
  if (!bytes || bytes->size() != 4) {
    // DecryptString has already reported its own failures; this covers the inner Base64 layer,
    // where bytes that did decode can only be of the wrong length.
    if (failure != nullptr) *failure = bytes ? DecodeFailure::WrongPayloadLength : DecodeFailure::NotBase64;
    return std::nullopt;
  }
  // Each byte is widened to 32 unsigned bits before its shift; otherwise it would be promoted to a
  // signed int, and a top byte of 0x80 or more would reach the sign bit.
  const std::uint32_t bits = std::uint32_t{(*bytes)[0]} | std::uint32_t{(*bytes)[1]} << 8 |
                             std::uint32_t{(*bytes)[2]} << 16 | std::uint32_t{(*bytes)[3]} << 24;
  return std::bit_cast<Number>(bits);
}

}  // namespace

const char* DescribeDecodeFailure(DecodeFailure failure) {
  switch (failure) {
    case DecodeFailure::NotBase64: return "not Base64";
    case DecodeFailure::NotDecipherable: return "does not decipher under this device's key";
    case DecodeFailure::WrongPayloadLength: return "payload is not 4 bytes";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new enumerator is left out.
  return "unknown";
}

void UserEncryption::SetupProvider() {
  auto built = std::make_unique<CipherProvider>();
  built->cipher = EVP_aes_256_ecb();
  std::string identifier = identifierOverride ? *identifierOverride : engine::DeviceIdentifier();
  if (identifier.empty())
    engine::Debug::LogWarning(
        "UserEncryption: no device identifier; encrypted preferences use a key not bound to this device");
  built->key = DeriveKey(identifier);
  // Wipes this local copy once the key is derived; an override keeps its own copy for later
  // setups.
  OPENSSL_cleanse(identifier.data(), identifier.size());
  // Installed last, when cipher and key are both set, so Provider() never hands out a half-built
  // one.
  provider = std::move(built);
}

// The same text gives the same result under one key, which SecurePrefs needs to find entries by
// their enciphered key. An empty text still gives 24 characters, so an empty result can only mean
// failure.
std::string UserEncryption::EncryptString(std::string_view sourceString) {
  const auto cipherText =
      RunCipher(true, reinterpret_cast<const std::uint8_t*>(sourceString.data()), sourceString.size());
  if (!cipherText) {
    engine::Debug::LogError("UserEncryption: the AES transform failed");
    return {};
  }
  return prefs::Base64Encode(*cipherText);
}

std::optional<std::string> UserEncryption::DecryptString(std::string_view sourceString, DecodeFailure* failure) {
  const auto cipherText = prefs::Base64Decode(sourceString);
  if (!cipherText) {
    if (failure != nullptr) *failure = DecodeFailure::NotBase64;
    return std::nullopt;
  }
  // ECB with PKCS#7 always yields whole blocks, at least one.
  const auto plain = cipherText->empty() || cipherText->size() % 16 != 0
                         ? std::nullopt
                         : RunCipher(false, cipherText->data(), cipherText->size());
  // Covers both a length that can't be cipher text, caught before the cipher runs, and a failed
  // transform.
  if (!plain) {
    if (failure != nullptr) *failure = DecodeFailure::NotDecipherable;
    return std::nullopt;
  }
  return std::string(plain->begin(), plain->end());
}

std::string UserEncryption::EncryptFloat(float value) { return EncryptNumber(value); }

std::string UserEncryption::EncryptInt(int value) { return EncryptNumber(value); }

std::optional<float> UserEncryption::DecryptFloat(std::string_view sourceString, DecodeFailure* failure) {
  return DecryptNumber<float>(sourceString, failure);
}

std::optional<int> UserEncryption::DecryptInt(std::string_view sourceString, DecodeFailure* failure) {
  return DecryptNumber<int>(sourceString, failure);
}

void UserEncryption::SetDeviceIdentifierForTests(std::string identifier) {
  identifierOverride = std::move(identifier);
  // Without this, a provider already built would go on using the key of the previous identifier.
  provider.reset();
}

void UserEncryption::ResetForTests() {
  if (identifierOverride) OPENSSL_cleanse(identifierOverride->data(), identifierOverride->size());
  identifierOverride.reset();
  provider.reset();
}
