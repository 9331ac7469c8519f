/*
 * Checks the typed game preferences that sit on top of the encrypted store: their defaults, the
 * keys and integers they are stored as, and the two setters that can announce a skin change.
 * Values are written through PrefData and read back both through it and through SecurePrefs or
 * PlayerPrefs, so the stored format is pinned as well as the behaviour. The fixture adds a
 * listener for UPDATE_UI_CHAR, and its counter shows whether a call dispatched. Each test starts
 * with an empty store under a fixed device identifier.
 */
#include "progression/prefs/PrefData.h"

#include <functional>
#include <string>

#include "SecurePrefsFixture.h"
#include "progression/prefs/SecurePrefs.h"
#include "ui/events/EventDispatcher.h"

using namespace prefs_test;
using engine::PlayerPrefs;

namespace {

// Counts UPDATE_UI_CHAR dispatches while the test runs.
class PrefDataTest : public SecurePrefsTest {
 protected:
  // The second listener in the current skin test uses the next number, so the two stay distinct.
  static constexpr int32_t kListenerId = 0x50DA7A;

  void SetUp() override {
    // The base opens the store and sets the cipher's device identifier, and the properties need
    // both.
    SecurePrefsTest::SetUp();
    EventDispatcher::Instance().AddListener(EventKey::UPDATE_UI_CHAR, listener_);
  }
  void TearDown() override {
    // The dispatcher is shared by the whole process and the callback holds a pointer to this
    // fixture, so it has to be taken out before the fixture is destroyed.
    EventDispatcher::Instance().RemoveListener(EventKey::UPDATE_UI_CHAR, listener_);
    SecurePrefsTest::TearDown();
  }

  int uiCharEvents_ = 0;
  PlainCallback listener_{kListenerId, [this] { ++uiCharEvents_; }};
};

TEST_F(PrefDataTest, FreshInstallReadsTheDefaults) {
  // In these getters -1 stands for no value. The trial count and vibration are the exceptions to
  // an off or empty start: 5 trials and vibration on.
  EXPECT_EQ(PrefData::CurSKin(), -1);
  EXPECT_EQ(PrefData::CurSkinDef(), -1);
  EXPECT_EQ(PrefData::CountSkinTrial(), 5);
  EXPECT_FALSE(PrefData::CheckSkinUnlock(0));
  EXPECT_FALSE(PrefData::Data::AcceptPolicy());
  EXPECT_FALSE(PrefData::Data::RateApp());
  EXPECT_EQ(PrefData::Data::LastOpen(), -1);
  EXPECT_EQ(PrefData::Data::CountPlay(), 0);
  EXPECT_FALSE(PrefData::Data::ShowPopup());
  EXPECT_FALSE(PrefData::Data::Tutorial());
  EXPECT_FALSE(PrefData::Data::FirstOpenGame());
  EXPECT_FALSE(PrefData::Data::UnLockAllChar());
  EXPECT_TRUE(PrefData::Data::Vibrate());
  EXPECT_EQ(uiCharEvents_, 0);
}

// Each property under its own key: set, read back, and find the int entry under that key.
TEST_F(PrefDataTest, PropertiesStoreUnderTheirKeysWithoutEvents) {
  // storedInt is the raw integer expected under the key, with flags held as 1 or 0. Each set
  // writes something other than the default, which is why Vibrate is set to false: reading back
  // true would prove nothing.
  struct Property {
    std::string_view key;
    std::function<void()> set;
    std::function<bool()> readsBack;
    int storedInt;
  };
  const Property properties[] = {
      {"CUR_SKIN_DEF", [] { PrefData::CurSkinDef(4); }, [] { return PrefData::CurSkinDef() == 4; }, 4},
      {"POLICY", [] { PrefData::Data::AcceptPolicy(true); }, [] { return PrefData::Data::AcceptPolicy(); }, 1},
      {"RATE_APP", [] { PrefData::Data::RateApp(true); }, [] { return PrefData::Data::RateApp(); }, 1},
      {"LAST_OPEN", [] { PrefData::Data::LastOpen(20251222); }, [] { return PrefData::Data::LastOpen() == 20251222; },
       20251222},
      {"COUNT_PLAY", [] { PrefData::Data::CountPlay(9); }, [] { return PrefData::Data::CountPlay() == 9; }, 9},
      {"SHOW_POPUP", [] { PrefData::Data::ShowPopup(true); }, [] { return PrefData::Data::ShowPopup(); }, 1},
      {"TUTORIAL", [] { PrefData::Data::Tutorial(true); }, [] { return PrefData::Data::Tutorial(); }, 1},
      {"FIRST_OPEN_GAME", [] { PrefData::Data::FirstOpenGame(true); }, [] { return PrefData::Data::FirstOpenGame(); },
       1},
      {"UNLOCK_ALL_CHAR", [] { PrefData::Data::UnLockAllChar(true); }, [] { return PrefData::Data::UnLockAllChar(); },
       1},
      {"VIBRATE", [] { PrefData::Data::Vibrate(false); }, [] { return !PrefData::Data::Vibrate(); }, 0},
  };
  for (const Property& p : properties) {
    SCOPED_TRACE(std::string(p.key));
    p.set();
    EXPECT_TRUE(p.readsBack());
    // No property stores -99, so getting it back means that nothing was written under this key.
    EXPECT_EQ(SecurePrefs::GetInt(p.key, -99), p.storedInt);
    // Looks beneath the encrypted layer: the entry's name is "ENC-" plus the enciphered key, and
    // its first character is the type tag, where 1 means int. Flags carry the int tag too.
    EXPECT_EQ(PlayerPrefs::GetString(Join("ENC-", UserEncryption::EncryptString(p.key))).substr(0, 1), "1");
  }
  EXPECT_EQ(uiCharEvents_, 0);
  EXPECT_EQ(PrefData::CurSKin(), -1) << "no property wrote the current skin";
}

TEST_F(PrefDataTest, BoolFlagsReadTrueOnlyForTheStoredIntOne) {
  SecurePrefs::SetInt("VIBRATE", 2);
  SecurePrefs::SetInt("POLICY", 2);
  // Vibrate defaults to true, yet a stored 2 reads as false: the default applies to a missing
  // entry, not to an unexpected number.
  EXPECT_FALSE(PrefData::Data::Vibrate());
  EXPECT_FALSE(PrefData::Data::AcceptPolicy());
  PrefData::Data::Vibrate(true);
  EXPECT_EQ(SecurePrefs::GetInt("VIBRATE", -1), 1);
}

TEST_F(PrefDataTest, SkinUnlockFlagsAreStoredPerSkinNumber) {
  PrefData::SetUnlockSkin(6, true);
  EXPECT_TRUE(PrefData::CheckSkinUnlock(6));
  // The number is part of the key, as in UNLOCK_6, so skin 7 has no entry and reads as locked.
  EXPECT_FALSE(PrefData::CheckSkinUnlock(7));
  EXPECT_EQ(SecurePrefs::GetInt("UNLOCK_6", -1), 1);
  const std::string stored = PlayerPrefs::GetString(Join("ENC-", UserEncryption::EncryptString("UNLOCK_6")));
  EXPECT_TRUE(stored.starts_with("1")) << stored;

  // A negative number keeps its sign: -1 and 1 are different flags.
  PrefData::SetUnlockSkin(-1, true);
  EXPECT_TRUE(SecurePrefs::GetBool("UNLOCK_-1", false));
  EXPECT_FALSE(PrefData::CheckSkinUnlock(1));

  PrefData::SetUnlockSkin(6, false);
  EXPECT_FALSE(PrefData::CheckSkinUnlock(6));
  // Locking again writes 0 and keeps the entry; a removed one would give the -1 passed here.
  EXPECT_EQ(SecurePrefs::GetInt("UNLOCK_6", -1), 0);
}

TEST_F(PrefDataTest, SettingTheCurrentSkinAlwaysDispatchesUpdateUiChar) {
  int seenSkin = -100;
  // The callback refers to a local variable, so it is removed before the test returns. It reads
  // the skin inside the event to show what a listener would see.
  PlainCallback reader{kListenerId + 1, [&] { seenSkin = PrefData::CurSKin(); }};
  EventDispatcher::Instance().AddListener(EventKey::UPDATE_UI_CHAR, reader);

  PrefData::CurSKin(3);
  EXPECT_EQ(uiCharEvents_, 1);
  EXPECT_EQ(seenSkin, 3) << "the skin is stored before the event";
  PrefData::CurSKin(3);
  EXPECT_EQ(uiCharEvents_, 2) << "an unchanged value still dispatches";
  PrefData::CurSKin(-1);
  EXPECT_EQ(uiCharEvents_, 3);
  EXPECT_EQ(PrefData::CurSKin(), -1);

  EventDispatcher::Instance().RemoveListener(EventKey::UPDATE_UI_CHAR, reader);
}

// The trial-ending rule: a count of 0 or less on a skin that is not unlocked falls back to the
// owned skin, with the event; anything else leaves the skin alone.
TEST_F(PrefDataTest, CountSkinTrialEndsATrialOnALockedSkinOnly) {
  struct TrialCase {
    const char* name;
    int currentSkin;
    bool currentUnlocked;
    int fallbackSkin;
    int count;
    int expectedSkin;
    int expectedEvents;
  };
  const TrialCase cases[] = {
      {"ran out on a locked skin", 4, false, 2, 0, 2, 1},
      {"ran out, no fallback", 4, false, -1, 0, -1, 1},
      {"below zero", 4, false, 2, -3, 2, 1},
      {"owned skin is kept", 4, true, 2, 0, 4, 0},
      {"levels left", 4, false, 2, 3, 4, 0},
      {"one level left", 4, false, 2, 1, 4, 0},
      {"no skin worn", -1, false, 2, 0, 2, 1},
  };
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's skin, count and unlock flags, since all cases share one store.
    PlayerPrefs::DeleteAll();
    PrefData::CurSKin(c.currentSkin);
    PrefData::CurSkinDef(c.fallbackSkin);
    if (c.currentUnlocked) PrefData::SetUnlockSkin(c.currentSkin, true);
    // Setting the current skin above dispatched an event of its own, so counting starts only after
    // the setup.
    uiCharEvents_ = 0;

    // The setter applies the rule itself. With skin 4 locked and fallback 2, a count of 0 switches
    // to skin 2 and dispatches once, while a count of 1 keeps skin 4 silently. Skin -1 has no
    // unlock flag either, so it counts as locked and also moves to 2.
    PrefData::CountSkinTrial(c.count);
    // The count is stored as given even when the trial ends, so -3 is not raised to 0.
    EXPECT_EQ(PrefData::CountSkinTrial(), c.count);
    EXPECT_EQ(PrefData::CurSKin(), c.expectedSkin);
    EXPECT_EQ(PrefData::CurSkinDef(), c.fallbackSkin);
    EXPECT_EQ(uiCharEvents_, c.expectedEvents);
  }
}

TEST_F(PrefDataTest, ValuesSurviveReopeningTheStoreOnTheSameDevice) {
  PrefData::CurSKin(5);
  PrefData::SetUnlockSkin(5, true);
  PrefData::Data::Vibrate(false);
  // Closing and resetting the cipher next drops the state in memory, so the later reads have to
  // come from what was saved in the folder.
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  UserEncryption::ResetForTests();

  ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
  // The same identifier gives the same cipher key, and so the same entry names; without it the
  // saved values could not be found.
  UserEncryption::SetDeviceIdentifierForTests(kDeviceId);
  EXPECT_EQ(PrefData::CurSKin(), 5);
  EXPECT_TRUE(PrefData::CheckSkinUnlock(5));
  EXPECT_FALSE(PrefData::Data::Vibrate());

  // On another device the same plain keys encipher to other storage keys: a fresh install.
  UserEncryption::SetDeviceIdentifierForTests("b7e4c1d09a3f5e6281c4d7a0f3e9b2c5");
  EXPECT_EQ(PrefData::CurSKin(), -1);
  EXPECT_TRUE(PrefData::Data::Vibrate());
}

}  // namespace
