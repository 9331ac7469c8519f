/*
 * Drives the real ad manager against a plugin double that records calls and a clock moved by hand,
 * so the order of networks and the time limits can be checked exactly. Requests leave the manager
 * as recorded plugin calls; answers come back as messages addressed to the AdsManager object and
 * reach the requester's callback on a later frame. Showing an ad needs an ended consent step, and
 * trying the configured networks also needs loaded lists, which is why many tests start with
 * FinishConsent. The networks in showsOn are the ones whose show succeeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/ServicesFixture.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RecordingPlugin.h"
#include "services/app/MyApp.h"
#include "services/plugin/PluginMessages.h"
#include "ui/events/EventDispatcher.h"

using engine::PlayerPrefs;

namespace {

// One run of the callback. The defaulted comparison lets a whole vector of answers be compared at
// once, which also checks their order and number.
struct Answer {
  int state, type, typeInGame;
  bool operator==(const Answer&) const = default;
};

class AdsManagerTest : public ServicesFixture {
 protected:
  // The recording plugin goes in before the manager exists, so the record covers the manager's
  // calls from its creation on. The raw pointer is taken before the move, because SetPlugin
  // receives the ownership.
  AdsManagerTest() {
    auto recording = std::make_unique<RecordingPlugin>();
    plugin = recording.get();
    SetPlugin(std::move(recording));
    // Reads `now` whenever it is asked, so a test moves time by changing that member.
    GameHelper::SetClock([this] { return now; });
    ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    app = engine::GameObject::Create("MyApp")->AddComponent<MyApp>();
  }
  // Setting mOpenAtt to 0 ends the consent step; initAdsManager then loads the lists, {4, 4} by
  // default. Its plugin calls are cleared so that a test sees just its own. It leaves mPreTimeAds
  // at now - 30 and mPreTimeRqBn at now, which the timing tests build on.
  void FinishConsent() {
    app->mOpenAtt = 0;
    ads->initAdsManager();
    plugin->calls.clear();
  }
  AdsManager::DelegateShowAdsCb Recorder() {
    return [this](int state, int type, int typeInGame) { answers.push_back({state, type, typeInGame}); };
  }

  int64_t now = 1'000'000;
  RecordingPlugin* plugin = nullptr;
  AdsManager* ads = nullptr;
  MyApp* app = nullptr;
  std::vector<Answer> answers;
};

TEST_F(AdsManagerTest, InitialisationLoadsTheListsAndRequestsTheBanner) {
  PlayerPrefs::SetString("idxshowfull", "4,1");
  PlayerPrefs::SetInt("timeshowfull", 30);
  // The bottom inset of 33.2 reaches the plugin as the whole number 34 in requestBanner below.
  GameHelper::SetSimulatedInsets(glm::vec4(0, 0, 0, 33.2f));
  ads->mIsRqChl = true;
  ads->initAdsManager();
  // The flag is used up by initialisation, and the preference records that as 1.
  EXPECT_FALSE(ads->mIsRqChl);
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_SAVE_RQ_CHL), 1);
  EXPECT_EQ(ads->ListStepShowFull, (std::vector<int>{4, 1}));
  EXPECT_EQ(ads->ListStepShowGift, (std::vector<int>{4, 4}));
  EXPECT_EQ(ads->mDelTimeAds, 30);
  // The clock starts half an interval back: with 30 s between ads it is now - 15, so the first
  // unforced interstitial is due after 15 s more.
  EXPECT_EQ(ads->mPreTimeAds, now - 15);
  // Initialisation comes before the request for each list entry, in list order and without merging
  // duplicates: the default gift list {4, 4} prepares network 4 twice. The banner comes last.
  EXPECT_EQ(plugin->calls, (std::vector<std::string>{"initAds(4,false)", "requestAdsFull(4)", "initAds(1,false)",
                                                      "requestAdsFull(1)", "initAds(4,false)", "requestAdsGift(4)",
                                                      "initAds(4,false)", "requestAdsGift(4)", "requestBanner(34)"}));
  EXPECT_EQ(ads->mPreTimeRqBn, now);
  EXPECT_FALSE(PlayerPrefs::HasKey("idxshowgift")) << "the defaults are not saved back";
}

TEST_F(AdsManagerTest, ListTextsParseLikeThePluginWritesThem) {
  // An entry that is no number becomes 0 instead of being dropped. With true as second argument
  // the text is saved as it came, not as it was parsed.
  ads->setStepShowFull("x", true);
  EXPECT_EQ(ads->ListStepShowFull, std::vector<int>{0});
  EXPECT_EQ(PlayerPrefs::GetString("idxshowfull"), "x");
  // An empty entry and one too large for an int also become 0, so the other entries keep their
  // positions.
  ads->setStepShowGift("3,,99999999999,2", false);
  EXPECT_EQ(ads->ListStepShowGift, (std::vector<int>{3, 0, 0, 2}));
  // With this flag set, the native text "4,2" keeps its two entries but both read 0.
  ads->mIsRqChl = true;
  ads->setStepShowNative("4,2", false);
  EXPECT_EQ(ads->ListStepShowNative, (std::vector<int>{0, 0}));
}

TEST_F(AdsManagerTest, FirstInterstitialTriesTheListThenNetworkZeroAndAdvances) {
  FinishConsent();
  // showsOn is empty, so every attempt fails: both entries of {4, 4} are tried, then network 0 as
  // the last resort. The failed round still advances the count and requests one new ad, and the
  // callback is dropped without being run.
  EXPECT_FALSE(ads->ShowFull(Recorder(), true, 1));
  EXPECT_EQ(plugin->Of("showFullWithType"),
            (std::vector<std::string>{"showFullWithType(4)", "showFullWithType(4)", "showFullWithType(0)"}));
  EXPECT_EQ(ads->mCountShowFull, 1);
  EXPECT_EQ(plugin->Of("requestAdsFull"), std::vector<std::string>{"requestAdsFull(4)"});
  EXPECT_EQ(ads->mTypeInGameFull, -1);
  EXPECT_FALSE(ads->mFullDelegate);
  EXPECT_EQ(plugin->Of("LogAFEvent"), std::vector<std::string>{"LogAFEvent(af_inters_ad_eligible,,)"});
  EXPECT_EQ(plugin->Of("logFirEventSelectContent"),
            std::vector<std::string>{"logFirEventSelectContent(fir_inters,fir_inters_ad_eligible)"});
}

TEST_F(AdsManagerTest, InterstitialShownThenClosedAnswersOnTheMainThreadAndSetsTheClock) {
  FinishConsent();
  plugin->showsOn = {4};
  ASSERT_TRUE(ads->ShowFull(Recorder(), true, 1));
  EXPECT_TRUE(ads->mIsShowingAds);
  EXPECT_FALSE(ads->mIsFirstFull);
  EXPECT_EQ(ads->mPreTimeAds, now);
  now += 30;
  // The text splits at its first dash, so "7--2" means state 7 from network -2. Send needs one
  // frame to reach the manager and a second to reach the requester, while Deliver below skips the
  // first of these.
  PluginMessages::Send("AdsManager", "nativeOnShowFull", "7--2");
  Frames(1);
  EXPECT_FALSE(ads->mIsShowingAds);
  EXPECT_EQ(ads->mPreTimeAds, now - 10) << "network -2 leaves the clock 10 s in the past";
  EXPECT_TRUE(answers.empty()) << "the requester hears one frame later";
  Frames(1);
  // The third number is the 1 given to ShowFull; the plugin's message does not carry it.
  EXPECT_EQ(answers, (std::vector<Answer>{{7, -2, 1}}));
  PluginMessages::Deliver("AdsManager", "nativeOnShowFull", "7-4");
  Frames(1);
  EXPECT_EQ(answers.size(), 1u) << "the request ended with 7";
}

TEST_F(AdsManagerTest, UnforcedInterstitialWaitsForTheInterval) {
  FinishConsent();
  plugin->showsOn = {4};
  // The default interval is 60 s and its end counts as passed: 59 s refuses without asking the
  // plugin, 60 s shows.
  ads->mPreTimeAds = now - 59;
  EXPECT_FALSE(ads->ShowFull(Recorder(), false, -1));
  EXPECT_TRUE(plugin->Of("showFullWithType").empty());
  ads->mPreTimeAds = now - 60;
  EXPECT_TRUE(ads->ShowFull(Recorder(), false, -1));
}

TEST_F(AdsManagerTest, RewardedStatesPassThroughUntilOneEndsTheRequest) {
  FinishConsent();
  plugin->showsOn = {4};
  ASSERT_TRUE(ads->ShowGift(Recorder(), 3));
  EXPECT_EQ(plugin->Of("logFirEventSelectContent"),
            std::vector<std::string>{"logFirEventSelectContent(fir_rewarded,fir_rewarded_ad_eligible)"});
  // The value is still the one FinishConsent left, half of the 60 s interval.
  EXPECT_EQ(ads->mPreTimeAds, now - 30) << "a rewarded video leaves the interstitial clock alone";
  PluginMessages::Deliver("AdsManager", "nativeOnShowGift", "2-4");
  Frames(1);
  EXPECT_TRUE(ads->mGiftDelegate) << "state 2 keeps the callback";
  // State 5 ends the request, so the second, identical message finds no callback and adds no
  // answer.
  PluginMessages::Deliver("AdsManager", "nativeOnShowGift", "5-4");
  PluginMessages::Deliver("AdsManager", "nativeOnShowGift", "5-4");
  Frames(1);
  EXPECT_EQ(answers, (std::vector<Answer>{{2, 4, 3}, {5, 4, 3}}));
  EXPECT_FALSE(ads->mIsShowingAds);
}

// `name` becomes part of the test's name, so it must be unique and hold letters and digits only.
// The last number of `gift` is -1 throughout because the test passes -1 to ShowGift.
struct CallbackTextCase {
  const char* name;
  const char* text;
  Answer gift;
};

class AdsCallbackTextTest : public AdsManagerTest, public ::testing::WithParamInterface<CallbackTextCase> {};

TEST_P(AdsCallbackTextTest, MalformedTextsFallBack) {
  FinishConsent();
  plugin->showsOn = {4};
  ASSERT_TRUE(ads->ShowGift(Recorder(), -1));
  PluginMessages::Deliver("AdsManager", "nativeOnShowGift", GetParam().text);
  Frames(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], GetParam().gift);
}

// A state that cannot be read falls back to 4 and a network to 0, each on its own: "x-3" keeps
// network 3 and "5-y" keeps state 5. Without a dash both fall back, even for "5". Parts after the
// second are ignored, and a state too large for an int counts as unreadable.
INSTANTIATE_TEST_SUITE_P(Texts, AdsCallbackTextTest,
                         ::testing::Values(CallbackTextCase{"Empty", "", {4, 0, -1}},
                                           CallbackTextCase{"NoDash", "5", {4, 0, -1}},
                                           CallbackTextCase{"StateNotANumber", "x-3", {4, 3, -1}},
                                           CallbackTextCase{"NetworkNotANumber", "5-y", {5, 0, -1}},
                                           CallbackTextCase{"ExtraParts", "5-3-9", {5, 3, -1}},
                                           CallbackTextCase{"NegativeNetwork", "4--2", {4, -2, -1}},
                                           CallbackTextCase{"Huge", "99999999999-1", {4, 1, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the consent step ends, even a forced show is refused without a plugin call and leaves no
// callback behind. Once mOpenAtt is 0 but the lists are still unloaded, there is no entry to try,
// so just network 0 is asked and neither the count nor a new request follows.
TEST_F(AdsManagerTest, NothingShowsBeforeTheConsentStepAndAForcedShowBeforeInitAsksNetworkZeroOnly) {
  plugin->showsOn = {0, 4};
  EXPECT_FALSE(ads->ShowFull(Recorder(), true, 1));
  EXPECT_FALSE(ads->ShowGift(Recorder(), 0));
  EXPECT_TRUE(plugin->Of("showFullWithType").empty());
  EXPECT_FALSE(ads->mFullDelegate);
  app->mOpenAtt = 0;
  EXPECT_TRUE(ads->ShowFull(Recorder(), true, 1));
  EXPECT_EQ(plugin->Of("showFullWithType"), std::vector<std::string>{"showFullWithType(0)"});
  EXPECT_EQ(ads->mCountShowFull, 0);
  EXPECT_TRUE(plugin->Of("requestAdsFull").empty());
}

// An answer of -1 is skipped as no answer. If the list holds nothing else, or is empty, the status
// is 1, which counts as available; a real 0 from network 4 is returned and means unavailable.
TEST_F(AdsManagerTest, RewardStatusIsTheFirstRealAnswerOrOne) {
  FinishConsent();
  EXPECT_TRUE(ads->isRewardAvailable()) << "every network answers -1";
  plugin->status[4] = 0;
  EXPECT_EQ(ads->GetStatusReward(), 0);
  EXPECT_FALSE(ads->isRewardAvailable());
  ads->ListStepShowGift.clear();
  EXPECT_EQ(ads->GetStatusReward(), 1);
}

TEST_F(AdsManagerTest, ReturningAfterMoreThanTwoMinutesShowsAnInterstitial) {
  FinishConsent();
  plugin->showsOn = {4};
  int continues = 0;
  ads->isPlayGame = [] { return true; };
  ads->showPopUpContinue = [&] { ++continues; };
  // The limit is exclusive: 120 s away shows no ad, 121 s does. Over both returns the continue
  // popup opens once.
  for (int away : {120, 121}) {
    plugin->calls.clear();
    ads->OnApplicationFocus(false);
    ads->OnApplicationPause(true);
    now += away;
    ads->OnApplicationPause(false);
    EXPECT_EQ(plugin->Of("showFullWithType").size(), away > 120 ? 1u : 0u) << away;
    EXPECT_EQ(ads->timeStPause, now);
    EXPECT_TRUE(ads->isXFocus);
  }
  EXPECT_EQ(continues, 1);
  // Not while an ad is still on screen.
  plugin->calls.clear();
  // No closing message was delivered for the ad shown at 121 s, so the manager still counts it as
  // showing and 500 s away changes nothing.
  ads->OnApplicationFocus(false);
  ads->OnApplicationPause(true);
  now += 500;
  ads->OnApplicationPause(false);
  EXPECT_TRUE(plugin->Of("showFullWithType").empty());
}

TEST_F(AdsManagerTest, BannerRequestsAgainOnlyAfterNineSecondsAndReportsItsVisibility) {
  FinishConsent();
  std::vector<std::string> events;
  // The dispatcher is shared and the callbacks refer to the local `events`, so both must be
  // removed before the test returns. Removal passes the same numbers, 1 and 2, without a function.
  EventDispatcher::Instance().AddListener(std::string(Config::KEY_VISIBLE_BANNER), PlainCallback{1, [&] { events.push_back("visible"); }});
  EventDispatcher::Instance().AddListener(std::string(Config::KEY_INVISIBLE_BANNER), PlainCallback{2, [&] { events.push_back("invisible"); }});
  ads->ShowBanner();
  EXPECT_TRUE(ads->GetRqBanner());
  EXPECT_TRUE(plugin->Of("requestBanner").empty()) << "requested at initialisation, less than 9 s ago";
  now += 10;
  ads->ShowBanner();
  EXPECT_EQ(plugin->Of("requestBanner").size(), 1u);
  ads->HideBanner();
  EXPECT_FALSE(ads->GetRqBanner());
  PluginMessages::Deliver("AdsManager", "nativeOnVisibleBanner", "1");
  PluginMessages::Deliver("AdsManager", "nativeOnVisibleBanner", "0");
  // An empty text raises neither event, so `events` stays at two entries.
  PluginMessages::Deliver("AdsManager", "nativeOnVisibleBanner", "");
  EXPECT_EQ(events, (std::vector<std::string>{"visible", "invisible"}));
  EventDispatcher::Instance().RemoveListener(std::string(Config::KEY_VISIBLE_BANNER), PlainCallback{1, nullptr});
  EventDispatcher::Instance().RemoveListener(std::string(Config::KEY_INVISIBLE_BANNER), PlainCallback{2, nullptr});
}

TEST_F(AdsManagerTest, VideoBuildShowsNothingButStillAsksTheStatus) {
  FinishConsent();
  Config::BUILD_VIDEO = true;
  plugin->showsOn = {4};
  EXPECT_FALSE(ads->ShowFull(Recorder(), true, 1));
  EXPECT_FALSE(ads->ShowGift(Recorder(), 0));
  EXPECT_EQ(ads->GetHeightBanner(), 0);
  ads->ShowBanner();
  ads->initAdsManager();
  EXPECT_EQ(ads->GetStatusReward(), 1);
  // These two calls come from GetStatusReward alone: each entry of {4, 4} answers -1, so both are
  // asked before it settles on 1. The shows, the banner and the repeated initialisation add
  // nothing.
  EXPECT_EQ(plugin->calls, (std::vector<std::string>{"getStatusGift(4)", "getStatusGift(4)"}));
}

TEST_F(AdsManagerTest, NativeAdsAreNeverShownWithTheEmptyList) { EXPECT_EQ(ads->GetShowNative(), -1); }

TEST_F(AdsManagerTest, ASecondManagerDestroysItself) {
  engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();  // destroys itself in Awake
  // Destruction takes effect with the frame, so the objects are counted after it.
  Frames(1);
  EXPECT_EQ(world.FindObjectsOfType<AdsManager>().size(), 1u);
  EXPECT_EQ(AdsManager::Instance(), ads);
}

}  // namespace
