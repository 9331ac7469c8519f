#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "services/ServicesFixture.h"
#include "services/plugin/NonePlugin.h"
#include "services/plugin/PluginMessages.h"
#include "services/plugin/desktop/BannerStrip.h"
#include "services/plugin/desktop/VideoPanel.h"

namespace {

constexpr std::string_view kAds = PluginBridge::kAdsHelperClass;
constexpr std::string_view kGame = PluginBridge::kGameHelperClass;

class DesktopPluginTest : public ServicesFixture {
 protected:
  DesktopPluginTest() {
    // Each message is recorded as receiver, dot, method, space and text, which is the form the
    // tests compare with.
    for (const char* receiver : {"AdsManager", "MyApp"})
      PluginMessages::Register(receiver, [this, receiver](std::string_view method, const std::string& text) {
        messages.push_back(std::string(receiver) + "." + std::string(method) + " " + text);
      });
  }
  ~DesktopPluginTest() override {
    // The handlers capture this fixture, so they are removed before it goes away.
    PluginMessages::Unregister("AdsManager");
    PluginMessages::Unregister("MyApp");
  }
  // Null when no video is on screen.
  VideoPanel* Panel() {
    auto panels = world.FindObjectsOfType<VideoPanel>();
    return panels.empty() ? nullptr : panels.front();
  }
  std::vector<std::string> messages;
};

TEST_F(DesktopPluginTest, RewardedVideoPlayedToTheEndIsWatched) {
  EXPECT_EQ(Plugin().CallInt(kAds, "getStatusGift", {4}, -1), 1);
  ASSERT_TRUE(Plugin().CallBool(kAds, "showGiftWithType", {4}, false));
  EXPECT_FALSE(Plugin().CallBool(kAds, "showGiftWithType", {4}, false)) << "one video at a time";
  Frames(1);
  ASSERT_NE(Panel(), nullptr);
  // The text is a state followed by the requested type: 2 when the video opens, 5 when it was
  // watched to the end, 4 when it was closed early.
  EXPECT_EQ(messages, std::vector<std::string>{"AdsManager.nativeOnShowGift 2-4"});
  // Together with the next step this brackets an end about three seconds after the start.
  Seconds(2.9f);
  EXPECT_EQ(messages.size(), 1u) << "still playing";
  Seconds(0.3f);
  EXPECT_EQ(messages.back(), "AdsManager.nativeOnShowGift 5-4");
  Frames(1);
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(DesktopPluginTest, ClosingTheVideoEarlyIsNotWatchedAndTheButtonIsFoundByName) {
  ASSERT_TRUE(Plugin().CallBool(kAds, "showGiftWithType", {2}, false));
  Seconds(1.0f);
  engine::GameObject* close = engine::GameObject::Find(VideoPanel::kCloseButton);
  ASSERT_NE(close, nullptr);
  // Clicks through the button's own event, as a player would, after one of about three seconds.
  close->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(messages.back(), "AdsManager.nativeOnShowGift 4-2");
}

TEST_F(DesktopPluginTest, InterstitialEndsDismissedAndSetAnswersTakeEffect) {
  // A preset answer ends the video without playing it, so two frames are enough.
  desktop->answers().video = DesktopAnswers::Video::Watch;
  ASSERT_TRUE(Plugin().CallBool(kAds, "showFullWithType", {3}, false));
  Frames(2);
  EXPECT_EQ(messages, std::vector<std::string>{"AdsManager.nativeOnShowFull 7-3"});
  desktop->answers().video = DesktopAnswers::Video::Close;
  messages.clear();
  ASSERT_TRUE(Plugin().CallBool(kAds, "showGiftWithType", {4}, false));
  Frames(2);
  EXPECT_EQ(messages, (std::vector<std::string>{"AdsManager.nativeOnShowGift 2-4", "AdsManager.nativeOnShowGift 4-4"}));
  desktop->answers().video = DesktopAnswers::Video::None;
  EXPECT_FALSE(Plugin().CallBool(kAds, "showGiftWithType", {4}, false));
  EXPECT_FALSE(Plugin().CallBool(kAds, "showFullWithType", {4}, false));
  // Zero is the plugin's own answer for "no video"; the failure value passed in is -1.
  EXPECT_EQ(Plugin().CallInt(kAds, "getStatusGift", {4}, -1), 0);
}

TEST_F(DesktopPluginTest, BannerIsAStripWhoseHeightTheGameReads) {
  engine::Screen::SetSize(1080, 1920);
  EXPECT_FALSE(Plugin().CallBool(kAds, "showBanner", {}, false)) << "nothing requested yet";
  // The failure value is true here, so a false result must be a real answer.
  EXPECT_FALSE(Plugin().CallBool(kAds, "isShowingBanner", {}, true));
  Plugin().CallVoid(kAds, "requestBanner", {0});
  EXPECT_TRUE(Plugin().CallBool(kAds, "isShowingBanner", {}, false)) << "the banner asked for appears when loaded";
  EXPECT_TRUE(Plugin().CallBool(kAds, "showBanner", {}, false));
  EXPECT_TRUE(Plugin().CallBool(kAds, "isShowingBanner", {}, false));
  EXPECT_EQ(Plugin().CallInt(kAds, "getHeightBanner", {}, 0), 150);
  engine::Screen::SetSize(1920, 1080);
  // 150 of 1920 is 7.8125 percent; of 1080 that is 84.375, cut to 84.
  EXPECT_EQ(Plugin().CallInt(kAds, "getHeightBanner", {}, 0), 84) << "the same share of a landscape screen";
  engine::Screen::SetSize(1080, 1920);
  engine::GameObject* strip = engine::GameObject::Find(BannerStrip::kObjectName);
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeSelf());
  Plugin().CallVoid(kAds, "hideBanner", {});
  EXPECT_FALSE(strip->activeSelf());
  EXPECT_EQ(Plugin().CallInt(kAds, "getHeightBanner", {}, 0), 0);
  Frames(1);
  // Two messages, although showBanner was called again on a visible banner: a call that changes
  // nothing sends nothing.
  EXPECT_EQ(messages, (std::vector<std::string>{"AdsManager.nativeOnVisibleBanner 1", "AdsManager.nativeOnVisibleBanner 0"}));
}

TEST_F(DesktopPluginTest, AdConfigurationNotificationsAndRebootAnswerAsSet) {
  Plugin().CallVoid(kGame, "getIdxShowAds", {});
  // Without a reply text the next request is answered with the failure message, whose text is
  // empty.
  desktop->answers().adConfigReply.reset();
  Plugin().CallVoid(kGame, "getIdxShowAds", {});
  EXPECT_TRUE(messages.empty()) << "answers come later, on the main thread";
  Frames(1);
  EXPECT_EQ(messages, (std::vector<std::string>{"MyApp.nativeOnGetFull 4,4-4,4-4,4-103-60-0,1-1,0",
                                                "MyApp.nativeOnGetFullFail "}));
  // The arguments are hour, minute, day and number; the number selects the key and the rest
  // becomes "3 8:30".
  Plugin().CallVoid(kGame, "dailyNotify", {8, 30, 3, 2});
  EXPECT_EQ(engine::PlayerPrefs::GetString("desktop_notify_2"), "3 8:30");
  EXPECT_TRUE(log.Contains("notification 2"));
  // Both reboot queries pass the opposite of the expected result as failure value, so neither can
  // succeed by falling back.
  EXPECT_FALSE(Plugin().CallBool(kGame, "getReboot", {}, true));
  desktop->answers().rebooted = true;
  EXPECT_TRUE(Plugin().CallBool(kGame, "getReboot", {}, false));
}

TEST_F(DesktopPluginTest, UnknownMethodsAndWrongArgumentsAnswerTheFailureValue) {
  // An unknown method returns the caller's own failure value, as does an unknown class below.
  EXPECT_EQ(Plugin().CallInt(kAds, "noSuchMethod", {}, -9), -9);
  EXPECT_TRUE(Plugin().CallBool("com.example.Other", "showBanner", {}, true));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no method com.example.Other.showBanner"));
  Plugin().CallVoid(kGame, "dailyNotify", {std::string("x")});  // wrong types read as 0
  // The arguments that were not given count as 0 too, including the number that selects the key.
  EXPECT_EQ(engine::PlayerPrefs::GetString("desktop_notify_0"), "0 0:00");
}

TEST_F(DesktopPluginTest, NoneAnswersEveryCallWithItsFailureValue) {
  SetPlugin(std::make_unique<NonePlugin>());
  EXPECT_EQ(Plugin().Name(), "none");
  EXPECT_FALSE(Plugin().CallBool(kAds, "showGiftWithType", {4}, false));
  EXPECT_EQ(Plugin().CallInt(kAds, "getStatusGift", {4}, -1), -1);
  Plugin().CallVoid(kGame, "getIdxShowAds", {});
  Frames(2);
  // Even a request that normally answers by message stays silent here, so a caller cannot rely on
  // a reply and needs its own time limit.
  EXPECT_TRUE(messages.empty());
}

TEST_F(DesktopPluginTest, MessagesForUnknownReceiversAreDroppedWithAWarning) {
  PluginMessages::Send("Nobody", "nativeOnShowFull", "7-0");
  // Send only queues the message, so the receiver is looked up, and found missing, in the next
  // frame.
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown receiver Nobody"));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
