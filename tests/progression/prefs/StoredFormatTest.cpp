// The stored entry format checked against the openssl tool: storage keys and values must be
// exactly what an independent AES-256-ECB/PKCS#7 + Base64 encoding of the same bytes gives.
#include <functional>
#include <string>

#include "OpensslCli.h"
#include "SecurePrefsFixture.h"
#include "platform/window/SystemInfo.h"
#include "progression/prefs/SecurePrefs.h"

using namespace prefs_test;
using engine::PlayerPrefs;

namespace {

// Writes entries through SecurePrefs and compares the raw PlayerPrefs text with what the openssl
// tool gives for the same bytes, then plants tool-made entries and reads them back through
// SecurePrefs. An entry is stored under "ENC-" plus the enciphered plain key, and its value is a
// tag character followed by the enciphered payload. The later tests swap the device identifier
// inside UserEncryption, which is shared state. Encrypted() without a key matches the stored text
// just while the fixture's own identifier is in force.
class StoredFormatTest : public SecurePrefsTest {
 protected:
  OpensslCli openssl_{dir_.path()};

  // A failed tool run is recorded with EXPECT and yields an empty text, because ASSERT cannot be
  // used in a function that returns a value. The caller therefore goes on, and its comparison may
  // fail as a consequence.
  std::string Encrypted(std::string_view bytes, std::string_view key = kDeviceKey) const {
    const auto text = openssl_.Encrypt(bytes, key);
    EXPECT_TRUE(text.has_value()) << "openssl enc failed";
    return text.value_or("");
  }
  std::string Base64(std::string_view bytes) const {
    const auto text = openssl_.Base64(bytes);
    EXPECT_TRUE(text.has_value()) << "openssl base64 failed";
    return text.value_or("");
  }
};

struct EntryCase {
  const char* name;
  std::string plainKey;
  // '0' marks a float, '1' an int or a bool, '2' a string.
  char tag;
  std::string payload;      // text enciphered into the value
  std::string innerBase64;  // for numbers: the payload as written down by hand
  // Takes the plain key: SecurePrefs enciphers it on its own.
  std::function<void(const std::string&)> write;
};

TEST_F(StoredFormatTest, EntriesMatchAnIndependentEncodingByteForByte) {
  const std::string intBytes("\xFE\xFF\xFF\xFF", 4);    // -2, least significant byte first
  // The length must be given: the first byte is zero, so the string would otherwise come out
  // empty.
  const std::string floatBytes("\x00\x00\x80\x3E", 4);  // 0.25f
  const std::string text = "Skin \xE2\x9C\x93 \xE7\x9A\xAE\xE8\x82\xA4";  // "Skin ✓ 皮肤" in UTF-8
  const EntryCase cases[] = {
      {"int", "COUNT_CUR_SKIN_TRIAL", '1', intBytes, "/v///w==",
       [](const std::string& k) { SecurePrefs::SetInt(k, -2); }},
      {"float", "VOLUME", '0', floatBytes, "AACAPg==",
       [](const std::string& k) { SecurePrefs::SetFloat(k, 0.25f); }},
      {"string", "SKIN_NAME", '2', text, "", [&](const std::string& k) { SecurePrefs::SetString(k, text); }},
      {"bool", "UNLOCK_6", '1', std::string("\x01\x00\x00\x00", 4), "AQAAAA==",
       [](const std::string& k) { SecurePrefs::SetBool(k, true); }},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.write(c.plainKey);

    const std::string storageKey = Join("ENC-", Encrypted(c.plainKey));
    std::string payloadText = c.payload;
    // Numbers go through Base64 before being enciphered, while strings are enciphered as they are.
    // The hand-written text also checks the tool: FE FF FF FF must give "/v///w==".
    if (c.tag != '2') {
      payloadText = Base64(c.payload);
      EXPECT_EQ(payloadText, c.innerBase64);
    }
    const std::string expectedValue = Join(std::string(1, c.tag), Encrypted(payloadText));

    ASSERT_TRUE(PlayerPrefs::HasKey(storageKey));
    EXPECT_EQ(PlayerPrefs::GetString(storageKey, "<absent>"), expectedValue);
    EXPECT_FALSE(PlayerPrefs::HasKey(c.plainKey)) << "the plain key must not be stored";
  }
}

TEST_F(StoredFormatTest, EntriesWrittenByAnotherEncoderReadBack) {
  // Least significant byte first: 0x07 + 0x01 x 256 = 263.
  PlayerPrefs::SetString(Join("ENC-", Encrypted("CUR_SKIN")), Join("1", Encrypted(Base64(std::string("\x07\x01\x00\x00", 4)))));
  PlayerPrefs::SetString(Join("ENC-", Encrypted("SPEED")), Join("0", Encrypted(Base64(std::string("\x00\x00\xC0\xBF", 4)))));
  PlayerPrefs::SetString(Join("ENC-", Encrypted("TITLE")), Join("2", Encrypted("\xE7\x9A\xAE\xE8\x82\xA4 #3")));

  // The fallbacks differ from the expected values, so an entry that cannot be read is not mistaken
  // for a good one.
  EXPECT_EQ(SecurePrefs::GetInt("CUR_SKIN", -1), 263);
  EXPECT_EQ(SecurePrefs::GetFloat("SPEED", 0.0f), -1.5f);
  EXPECT_EQ(SecurePrefs::GetString("TITLE", ""), "\xE7\x9A\xAE\xE8\x82\xA4 #3");
}

TEST_F(StoredFormatTest, KeyIsTheIdentifierLessItsLastCharacterPaddedWithTheFiller) {
  const std::string hex64 = "3b9f0c2d7e6a41580d9c3f2e1a7b6c5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f0a9b";
  struct KeyCase {
    std::string identifier;
    std::string key;
  };
  // The key is 32 characters: up to 32 taken from the identifier without its last one, then '#'
  // for the rest. "device-7" has 8 characters, so 7 are used and 25 fillers follow.
  const KeyCase cases[] = {
      {hex64, hex64.substr(0, 32)},                                 // long: first 32
      {hex64.substr(0, 33), hex64.substr(0, 32)},                   // 33: n - 1 = 32
      {hex64.substr(0, 32), hex64.substr(0, 31) + "#"},             // 32: n - 1 = 31
      {"device-7", Join("device-", std::string(25, '#'))},              // short: padded
      {"Z", std::string(32, '#')},                                  // one character: nothing used
      {"", std::string(32, '#')},                                   // none: filler only
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("identifier length " + std::to_string(c.identifier.size()));
    UserEncryption::SetDeviceIdentifierForTests(c.identifier);
    EXPECT_EQ(UserEncryption::EncryptString("CUR_SKIN"), Encrypted("CUR_SKIN", c.key));
  }
}

TEST_F(StoredFormatTest, EmptyIdentifierIsWarnedAboutButStillWorks) {
  // Capturing starts before the identifier changes, so the warning is caught whether it comes then
  // or at the first encryption.
  engine::LogCapture log;
  UserEncryption::SetDeviceIdentifierForTests("");
  SecurePrefs::SetInt("CUR_SKIN", 4);
  EXPECT_EQ(SecurePrefs::GetInt("CUR_SKIN", -1), 4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no device identifier"));
}

// PKCS#7 pads even empty input with a whole block, so an empty string still has a cipher text: 16
// bytes make 24 Base64 characters, and the tag makes 25.
TEST_F(StoredFormatTest, EmptyStringIsOnePaddingBlock) {
  SecurePrefs::SetString("SKIN_NAME", "");
  const std::string stored = PlayerPrefs::GetString(Join("ENC-", Encrypted("SKIN_NAME")));
  EXPECT_EQ(stored, Join("2", Encrypted("")));
  EXPECT_EQ(stored.size(), 25u);  // the tag and one 16-byte block in Base64
}

TEST_F(StoredFormatTest, WithoutOverrideTheKeyComesFromThePlatformIdentifier) {
  const std::string fixtureCipher = UserEncryption::EncryptString("CUR_SKIN");
  // Drops the fixture's identifier, so the next encryption has to find its own.
  UserEncryption::ResetForTests();
  const std::string platformCipher = UserEncryption::EncryptString("CUR_SKIN");
  UserEncryption::SetDeviceIdentifierForTests(engine::DeviceIdentifier());
  EXPECT_EQ(platformCipher, UserEncryption::EncryptString("CUR_SKIN"));
  // Without a difference here the equality above would prove nothing, since the fixture's key
  // would fit as well.
  EXPECT_NE(platformCipher, fixtureCipher);
}

}  // namespace
