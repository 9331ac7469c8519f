/*
 * Pins down the encrypted preference layer: exact round trips, the stored format, and what happens
 * to entries it cannot read. A plain key is enciphered and prefixed to name the entry, and the
 * value is a type tag followed by cipher text, where numbers are turned into Base64 before
 * enciphering. Tests write through SecurePrefs for normal use and straight into PlayerPrefs to
 * plant damaged entries. The current device identifier determines the cipher key, so names and
 * values made before a change of identifier do not match those made after it.
 */
#include "progression/prefs/SecurePrefs.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "SecurePrefsFixture.h"

using namespace prefs_test;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

// Rebuilds the entry name that SecurePrefs uses for a plain key. It depends on the device
// identifier in force at the time of the call, so a name needed after a change must be computed
// before it.
std::string StorageKey(std::string_view plainKey) { return Join("ENC-", UserEncryption::EncryptString(plainKey)); }

// Needed because NaN never equals itself and -0.0 equals 0.0, so comparing floats directly would
// fail on one and miss a lost sign on the other.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST_F(SecurePrefsTest, ValuesRoundTripExactly) {
  for (int value : {0, 1, -1, 263, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    SecurePrefs::SetInt("INT", value);
    // The default 12345 is not among the values, so a failed read cannot pass for a good one.
    EXPECT_EQ(SecurePrefs::GetInt("INT", 12345), value);
  }
  // Compared by bit pattern: -0.0 and NaN must come back as themselves.
  for (float value : {0.0f, -0.0f, 0.25f, -1.5e-7f, std::numeric_limits<float>::denorm_min(),
                      std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::max()}) {
    SecurePrefs::SetFloat("FLOAT", value);
    EXPECT_EQ(Bits(SecurePrefs::GetFloat("FLOAT", 9.0f)), Bits(value)) << value;
  }
  // Lengths around the 16-byte block, UTF-8 and an embedded NUL.
  for (const std::string& value : {std::string(""), std::string("a"), std::string(15, 'x'), std::string(16, 'y'),
                                   std::string(17, 'z'), std::string("a\0b", 3),
                                   std::string("\xE7\x9A\xAE\xE8\x82\xA4 \xE2\x9C\x93")}) {
    // With PKCS#7 padding, 15 bytes fill one block, while 16 bytes need a second block holding
    // only padding, and 17 bytes also take two.
    SecurePrefs::SetString("STRING", value);
    EXPECT_EQ(SecurePrefs::GetString("STRING", "<default>"), value) << value.size() << " bytes";
  }
}

TEST_F(SecurePrefsTest, AbsentOrEmptyEntriesGiveTheDefaultSilently) {
  LogCapture log;
  EXPECT_EQ(SecurePrefs::GetInt("NEVER_SET", 42), 42);
  EXPECT_EQ(SecurePrefs::GetFloat("NEVER_SET", 2.5f), 2.5f);
  EXPECT_EQ(SecurePrefs::GetString("NEVER_SET", "fallback"), "fallback");
  EXPECT_TRUE(SecurePrefs::GetBool("NEVER_SET", true));
  EXPECT_FALSE(SecurePrefs::GetBool("NEVER_SET", false));

  // Written past the cipher, since this plants an entry with neither tag nor cipher text.
  PlayerPrefs::SetString(StorageKey("EMPTY"), "");
  EXPECT_EQ(SecurePrefs::GetInt("EMPTY", 7), 7);
  EXPECT_EQ(SecurePrefs::GetString("EMPTY", "fallback"), "fallback");
  // A missing value is normal on a first start, so it must not log at any level.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SecurePrefsTest, BoolIsTheIntOneOrZero) {
  SecurePrefs::SetBool("FLAG", true);
  EXPECT_EQ(SecurePrefs::GetInt("FLAG", -1), 1);
  EXPECT_TRUE(SecurePrefs::GetBool("FLAG", false));
  SecurePrefs::SetBool("FLAG", false);
  EXPECT_EQ(SecurePrefs::GetInt("FLAG", -1), 0);
  EXPECT_FALSE(SecurePrefs::GetBool("FLAG", true));

  SecurePrefs::SetInt("FLAG", 2);  // only 1 is true
  // The default true is ignored because an entry exists; it would apply only to an absent or
  // unreadable one.
  EXPECT_FALSE(SecurePrefs::GetBool("FLAG", true));
  SecurePrefs::SetInt("FLAG", -1);
  EXPECT_FALSE(SecurePrefs::GetBool("FLAG", true));
}

TEST_F(SecurePrefsTest, ReadingWithAnotherKnownTypeReinterpretsThePayload) {
  SecurePrefs::SetFloat("MIXED", 1.0f);
  // The int and float getters share a 4-byte payload, and the bits of 1.0f are 0x3F800000.
  EXPECT_EQ(SecurePrefs::GetInt("MIXED", 0), 0x3F800000);
  SecurePrefs::SetInt("MIXED", 1);
  // The int 1 is stored as the bytes 01 00 00 00, whose Base64 is AQAAAA==. Reading it as a string
  // deciphers that text but does not decode it.
  EXPECT_EQ(SecurePrefs::GetString("MIXED", ""), "AQAAAA==");
  EXPECT_EQ(Bits(SecurePrefs::GetFloat("MIXED", 0.0f)), 1u);
}

TEST_F(SecurePrefsTest, EntriesThatDoNotDecodeGiveTheDefaultWithAWarning) {
  // The foreign cipher text has to be made while the other identifier is active. Switching back
  // afterwards makes the entry names and reads below use the usual key.
  UserEncryption::SetDeviceIdentifierForTests("b7e4c1d09a3f5e6281c4d7a0f3e9b2c5");
  const std::string otherDeviceInt = UserEncryption::EncryptInt(5);
  UserEncryption::SetDeviceIdentifierForTests(kDeviceId);

  struct BadEntry {
    const char* name;
    std::string value;
    const char* why;
  };
  // The cases follow the decoding steps: the tag, the outer Base64, the cipher, the inner Base64,
  // then the payload length. Each value passes the steps before the one it breaks. AQA= decodes to
  // 2 bytes and AQAAAAAA to 6, where a number needs 4.
  const BadEntry cases[] = {
      {"unknown tag", Join("9", UserEncryption::EncryptInt(5)), "unknown type tag"},
      {"tag only", "1", "does not decipher"},
      {"not Base64", "1not base64!", "not Base64"},
      {"Base64 with a line break", Join("1", Join(UserEncryption::EncryptInt(5), "\n")), "not Base64"},
      {"not whole blocks", "1AAAAAAAAAAAAAAAAAAAA", "does not decipher"},  // 15 bytes
      {"another device's key", Join("1", otherDeviceInt), "does not decipher"},
      {"inner text not Base64", Join("1", UserEncryption::EncryptString("hello")), "not Base64"},
      {"inner payload too short", Join("1", UserEncryption::EncryptString("AQA=")), "not 4 bytes"},
      {"inner payload too long", Join("1", UserEncryption::EncryptString("AQAAAAAA")), "not 4 bytes"},
  };
  for (const BadEntry& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetString(StorageKey("CUR_SKIN"), c.value);
    // A new capture for each case keeps a warning from an earlier one from satisfying these
    // checks.
    LogCapture log;
    EXPECT_EQ(SecurePrefs::GetInt("CUR_SKIN", -1), -1);
    EXPECT_EQ(SecurePrefs::GetFloat("CUR_SKIN", 0.5f), 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"CUR_SKIN\"")) << "the warning names the plain key";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.why));
    for (const auto& line : log.Lines())
      EXPECT_EQ(line.text.find(kDeviceId.substr(0, 8)), std::string::npos) << "identifier or key in the log";
  }

  // A string entry that does not decipher falls back too.
  PlayerPrefs::SetString(StorageKey("SKIN_NAME"), Join("2", otherDeviceInt));
  EXPECT_EQ(SecurePrefs::GetString("SKIN_NAME", "fallback"), "fallback");
}

TEST_F(SecurePrefsTest, EncryptionIsDeterministicPerDeviceAndDiffersBetweenDevices) {
  SecurePrefs::SetInt("CUR_SKIN", 3);
  const std::string key = StorageKey("CUR_SKIN");
  const std::string value = PlayerPrefs::GetString(key);
  SecurePrefs::SetInt("CUR_SKIN", 3);
  // Lookups depend on this: if enciphering the same name gave different text each time, a read
  // would search for an entry that was never written.
  EXPECT_EQ(StorageKey("CUR_SKIN"), key);
  EXPECT_EQ(PlayerPrefs::GetString(key), value);

  UserEncryption::SetDeviceIdentifierForTests("b7e4c1d09a3f5e6281c4d7a0f3e9b2c5");
  SecurePrefs::SetInt("CUR_SKIN", 3);
  const std::string otherKey = StorageKey("CUR_SKIN");
  EXPECT_NE(otherKey, key);
  EXPECT_NE(PlayerPrefs::GetString(otherKey), value);
  EXPECT_EQ(SecurePrefs::GetInt("CUR_SKIN", -1), 3);
  // Uses the name saved earlier, because StorageKey would now give the second device's name.
  EXPECT_EQ(PlayerPrefs::GetString(key), value) << "the first device's entry is untouched";
}

TEST_F(SecurePrefsTest, DecryptKeyGivesThePlainKeyOfAStorageKey) {
  SecurePrefs::SetString("SKIN_NAME", "red");
  const std::string storageKey = StorageKey("SKIN_NAME");
  EXPECT_TRUE(SecurePrefs::IsEncryptedKey(storageKey));
  EXPECT_EQ(SecurePrefs::DecryptKey(storageKey), "SKIN_NAME");
  EXPECT_FALSE(SecurePrefs::IsEncryptedKey("KEY_LEVEL"));
  // The prefix test is case-sensitive and looks at the name alone, without trying to decipher it.
  EXPECT_FALSE(SecurePrefs::IsEncryptedKey("enc-abc"));
}

TEST_F(SecurePrefsTest, DecryptKeyFailsOnKeysThisLayerDidNotWrite) {
  {
    LogCapture log;
    // A name without the prefix is rejected before any decoding, which gives a single error rather
    // than a warning.
    EXPECT_EQ(SecurePrefs::DecryptKey("KEY_LEVEL"), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Could not decrypt item, no match found in known encrypted key prefixes");
  }
  // These have the right prefix but fail later: nothing follows it, the rest is not Base64, or it
  // decodes to a block that does not decipher to valid padding.
  for (const char* key : {"ENC-", "ENC-not base64", "ENC-AAAAAAAAAAAAAAAAAAAAAA=="}) {
    SCOPED_TRACE(key);
    LogCapture log;
    EXPECT_EQ(SecurePrefs::DecryptKey(key), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "storage key"));
  }
}

TEST_F(SecurePrefsTest, GetValueReadsARawEntryByItsTag) {
  SecurePrefs::SetInt("COUNT", -7);
  SecurePrefs::SetFloat("SPEED", 2.5f);
  SecurePrefs::SetString("NAME", "blue");
  const auto read = [](std::string_view plainKey) {
    const std::string key = StorageKey(plainKey);
    // GetValue takes the entry's raw name and raw text, as a walk over the whole store would
    // supply them.
    return SecurePrefs::GetValue(key, PlayerPrefs::GetString(key));
  };
  EXPECT_EQ(read("COUNT"), engine::PrefValue(-7));
  EXPECT_EQ(read("SPEED"), engine::PrefValue(2.5f));
  EXPECT_EQ(read("NAME"), engine::PrefValue(std::string("blue")));

  // The key prefix is skipped unchecked, and only the tag of the given value matters.
  const std::string cipherKey = UserEncryption::EncryptString("COUNT");
  // The value passed is a bare tag with no cipher text, yet -7 comes back: the name is deciphered
  // and the entry is then read from the store. The first four characters are dropped whatever they
  // are.
  EXPECT_EQ(SecurePrefs::GetValue(Join("XXXX", cipherKey), "1"), engine::PrefValue(-7));
  // Tag 2 makes the same entry read as a string. The bytes of -7 are F9 FF FF FF, and their Base64
  // is +f///w==.
  EXPECT_EQ(SecurePrefs::GetValue(Join("ENC-", cipherKey), "2"), engine::PrefValue(std::string("+f///w==")));
}

TEST_F(SecurePrefsTest, GetValueFailsOnAnUnknownTag) {
  SecurePrefs::SetInt("COUNT", 1);
  const std::string key = StorageKey("COUNT");
  // The key is good in each case, so the failure can come only from the tag, including a value too
  // short to have one.
  for (const std::string& value : {std::string("3abc"), std::string("x"), std::string("")}) {
    SCOPED_TRACE(value);
    LogCapture log;
    EXPECT_EQ(SecurePrefs::GetValue(key, value), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, SecurePrefs::NoMatchMessage));
  }
  LogCapture log;
  // Here the tag is known and the name is at fault, so the message is the warning about the
  // storage key instead.
  EXPECT_EQ(SecurePrefs::GetValue("ENC-garbage", "1"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "storage key"));
}

TEST_F(SecurePrefsTest, WritesWithoutAnOpenStoreAreRefusedAndReadsGiveDefaults) {
  // TearDown closes the store again after this test, so Close has to accept a second call.
  PlayerPrefs::Close();
  LogCapture log;
  // The write reports failure through its result, and the read that follows shows that the value
  // was not kept in memory either.
  EXPECT_FALSE(SecurePrefs::SetInt("CUR_SKIN", 3));
  EXPECT_EQ(SecurePrefs::GetInt("CUR_SKIN", -1), -1);
}

}  // namespace
