// The settings popup from the HUD's button: both switches applied at once and stored, the icons
// and captions following, vibration silenced everywhere when off, and closing (button or back
// key) bringing the home controls back.
#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "audio/AudioMananger.h"
#include "audio/AudioManangerSetup.h"
#include "platform/ui/Button.h"
#include "progression/prefs/PrefData.h"
#include "screens/dialogs/PopupSetting.h"
#include "services/device/GameHelper.h"

namespace {

using dialogs_test::DialogsTest;
using engine::PlayerPrefs;

// The helpers check a switch by its four objects, an icon and a caption for each state.
class SettingTest : public DialogsTest {
 protected:
  // Goes through the HUD button as a player would, so Start() must have run and the home controls
  // must be showing.
  PopupSetting* Open() {
    Tap(*hud->mBtnSetting->gameObject().GetComponent<engine::Button>());
    Frames(1);
    return Panel<PopupSetting>();
  }
  // The object's own switch, whatever the state of its parents.
  static bool On(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }
  // Checks both sides of the pair, so a switch showing both states at once, or neither, fails.
  // With on false, the two "On" objects must be inactive and the two "Off" objects active.
  static void ExpectSound(const PopupSetting& s, bool on) {
    EXPECT_EQ(On(s.mIconAudioOn), on);
    EXPECT_EQ(On(s.mTxtAudioOn), on);
    EXPECT_EQ(On(s.mIconAudioOff), !on);
    EXPECT_EQ(On(s.mTxtAudioOff), !on);
  }
  // The same rule for the vibration switch.
  static void ExpectVibration(const PopupSetting& s, bool on) {
    EXPECT_EQ(On(s.mIconVibrationOn), on);
    EXPECT_EQ(On(s.mTxtVibrationOn), on);
    EXPECT_EQ(On(s.mIconVibrationOff), !on);
    EXPECT_EQ(On(s.mTxtVibrationOff), !on);
  }
};

// Opening the popup has to take away two separate things, the home controls and the level
// progress; the close test below checks that both return.
TEST_F(SettingTest, TheHudButtonOpensItWithTheHomeControlsAndTheProgressAway) {
  Start();
  ASSERT_TRUE(hud->isHome());
  PopupSetting* settings = Open();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(Showing<PopupSetting>());
  EXPECT_FALSE(hud->isHome());
  EXPECT_FALSE(hud->LevelProcess->gameObject().activeSelf());
  ExpectVibration(*settings, true);  // on by default
}

// The audio manager is created before the screens start, so the popup has a sound holder to
// switch. The stored value goes to 0 and then back to 1, and the holder follows within the same
// press. Reading with a default of -1 tells a stored 0 from a key that was never written.
TEST_F(SettingTest, TheSoundSwitchFlipsTheStoredSwitchAndTheSoundHolderEachTime) {
  AudioMananger* audio = CreateAudioMananger(AudioManangerSetup{});
  Start();
  PopupSetting* settings = Open();
  ASSERT_NE(settings, nullptr);
  ExpectSound(*settings, true);
  ASSERT_TRUE(audio->transSound->activeSelf());

  TapNamed(*settings, "btnAudio");
  EXPECT_EQ(PlayerPrefs::GetInt(AudioMananger::Key_Sound, -1), 0);
  EXPECT_FALSE(audio->transSound->activeSelf()) << "applied at once";
  ExpectSound(*settings, false);

  TapNamed(*settings, "btnAudio");
  EXPECT_EQ(PlayerPrefs::GetInt(AudioMananger::Key_Sound, -1), 1);
  EXPECT_TRUE(audio->transSound->activeSelf());
  ExpectSound(*settings, true);
}

// The first call proves that a vibration does reach the plugin and is logged once. With the switch
// off, one call with each argument must leave that count at 1, so neither kind gets through.
TEST_F(SettingTest, VibrationOffIsStoredShownAndSilencesEveryVibration) {
  Start();
  PopupSetting* settings = Open();
  ASSERT_NE(settings, nullptr);
  engine::LogCapture log;
  GameHelper::Vibration(true);
  EXPECT_EQ(log.Count("desktop plugin: vibrate"), 1);

  TapNamed(*settings, "btnVibration");
  EXPECT_FALSE(PrefData::Data::Vibrate());
  ExpectVibration(*settings, false);
  GameHelper::Vibration(true);
  GameHelper::Vibration(false);
  EXPECT_EQ(log.Count("desktop plugin: vibrate"), 1) << "no vibration reaches the device while off";

  TapNamed(*settings, "btnVibration");
  EXPECT_TRUE(PrefData::Data::Vibrate());
  ExpectVibration(*settings, true);
}

// The press is spelled out frame by frame to catch the moment between release and hide. After the
// frame that handles the release the popup is still showing; one frame later it is gone. Capturing
// the log from before Start() covers the whole life of the popup, including that delayed hide.
TEST_F(SettingTest, TheCloseButtonHidesItAFrameLaterAndTheHomeControlsReturn) {
  engine::LogCapture log;
  Start();
  PopupSetting* settings = Open();
  ASSERT_NE(settings, nullptr);
  engine::Button& close = *Widget(*settings, "btnClose").gameObject().GetComponent<engine::Button>();
  // Taken once, so that press and release land on the same point and count as a click on the
  // button.
  const glm::vec2 at = CentreOf(close);
  world.inputQueue().PointerDown(at);
  Frames(1);
  world.inputQueue().PointerUp(at);
  Frames(1);  // the press ends: the hide is on its way
  EXPECT_TRUE(Showing<PopupSetting>());
  Frames(1);
  EXPECT_FALSE(Showing<PopupSetting>());
  EXPECT_EQ(screens::Popups()->ActivingCount(), 0);
  EXPECT_TRUE(hud->isHome());
  EXPECT_TRUE(hud->LevelProcess->gameObject().activeSelf());
  EXPECT_FALSE(log.Contains("not in current activing"));
}

}  // namespace
