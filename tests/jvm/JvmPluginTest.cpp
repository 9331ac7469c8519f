// The JNI bridge against a real Java VM started in this process, talking to Java classes of
// the plugin's two names (test doubles compiled by the build) that record every call and
// answer from Java threads of their own.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/jni/JavaVm.h"
#include "platform/jni/JniStrings.h"
#include "progression/prefs/PrefData.h"
#include "services/ServicesFixture.h"
#include "services/device/GameHelper.h"
#include "services/plugin/PluginMessages.h"
#include "services/plugin/jvm/JvmPlugin.h"

namespace {

constexpr std::string_view kAds = PluginBridge::kAdsHelperClass;
constexpr std::string_view kGame = PluginBridge::kGameHelperClass;

// Installs the bridge to the Java VM as the active plugin and gathers what comes back: calls
// recorded on the Java side through TakeCalls, and messages sent by Java through the two
// registered receivers.
class JvmPluginTest : public ServicesFixture {
 protected:
  JvmPluginTest() {
    auto bridge = std::make_unique<JvmPlugin>(std::vector<std::string>{"-Djava.class.path=" THRONG_JAVA_TEST_CLASSPATH, "-Xss2m"});
    // Ownership moves to the fixture on the next line, so a plain pointer is kept for starting the
    // VM.
    jvm = bridge.get();
    SetPlugin(std::move(bridge));
    // A fatal assertion can't end a test from a constructor, so the result is stored and each test
    // of this fixture asserts it first.
    started = jvm->EnsureVm();
    for (const char* receiver : {"AdsManager", "MyApp"})
      PluginMessages::Register(receiver, [this, receiver](std::string_view method, const std::string& text) {
        // Messages must be delivered on the test's own thread; this is also why the vector needs
        // no lock.
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        messages.push_back(std::string(receiver) + "." + std::string(method) + " " + text);
      });
    if (started) {
      // The Java classes hold static state that lasts from one test to the next, so their answers
      // are set to known values here. Taking the calls afterwards discards whatever an earlier
      // test left in the records.
      Plugin().CallVoid(kAds, "setThrowOn", {std::string()});
      Plugin().CallVoid(kGame, "setThrowOn", {std::string()});
      Plugin().CallVoid(kAds, "setStatusGift", {1});
      Plugin().CallVoid(kAds, "setWatched", {true});
      Plugin().CallVoid(kGame, "setReboot", {false});
      TakeCalls(kAds);
      TakeCalls(kGame);
    }
  }
  ~JvmPluginTest() override {
    // The registered callbacks capture this fixture and must be gone before its members are
    // destroyed.
    PluginMessages::Unregister("AdsManager");
    PluginMessages::Unregister("MyApp");
  }

  // The calls the Java class recorded since the last look, joined by "|".
  std::string TakeCalls(std::string_view javaClass) {
    // Goes to JNI directly because the answer is a string, while the bridge calls used here answer
    // void, int or bool.
    JNIEnv* env = engine::JavaVm::Env();
    std::string name(javaClass);
    // FindClass expects slashes between package parts, where the bridge's class names use dots.
    std::replace(name.begin(), name.end(), '.', '/');
    jclass cls = env->FindClass(name.c_str());
    jmethodID take = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, take));
    std::string calls = engine::FromJavaString(env, text);
    // This native thread doesn't return to Java between calls, so local references would pile up
    // unless deleted by hand.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    return calls;
  }
  // Runs frames until `count` messages have arrived (at most `frames` frames).
  void AwaitMessages(size_t count, int frames = 300) {
    // Frames deliver the messages, and the short sleeps give the Java threads real time to send
    // them: 300 rounds of 2 ms allow at least 0.6 s. Running out of frames is silent, so callers
    // check the count themselves.
    for (int i = 0; i < frames && messages.size() < count; ++i) {
      Frames(1);
      if (messages.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  JvmPlugin* jvm = nullptr;
  bool started = false;
  std::vector<std::string> messages;
  // Member initialisers run before the constructor body, so the id is set before any receiver can
  // compare against it.
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(JvmPluginTest, EveryGameServiceReachesItsJavaMethodWithItsArguments) {
  ASSERT_TRUE(started);
  PrefData::Data::Vibrate(true);
  GameHelper::Vibration(true);
  GameHelper::RateApp();
  // The text doesn't cross the bridge: the Java method is recorded without arguments.
  GameHelper::ShareApp("ignored");
  GameHelper::ShowLeardBoard(2);
  GameHelper::SumitScore(900, 2);
  GameHelper::LogFirEventLevelStart("Level 7");
  GameHelper::LogFirEventLevelEnd("Level 7", false);
  GameHelper::LogFirEventSelectContent("fir_rewarded_coin", "Level 7");
  // Empty arguments are still passed on and show up as the two bare commas in the record.
  GameHelper::LogAFEvent("af_inters_ad_eligible", "", "");
  Plugin().CallVoid(kGame, "dailyNotify", {20, 0, 1, 0});
  EXPECT_EQ(TakeCalls(kGame),
            "vibrationShort(true)|rate()|shareApp()|showLeaderBoard(2)|submitScore(900,2)|"
            "logFirEventLevelStart(Level 7)|logFirEventLevelEnd(Level 7,false)|"
            "logFirEventSelectContent(fir_rewarded_coin,Level 7)|LogAFEvent(af_inters_ad_eligible,,)|"
            "dailyNotify(20,0,1,0)");
}

TEST_F(JvmPluginTest, AnswersComeBackWithTheirValuesAndTypes) {
  ASSERT_TRUE(started);
  // The fallback of -7 differs from the configured answer of 1, so a failed call can't look like a
  // success. The boolean checks below likewise pass the opposite of what they expect.
  EXPECT_EQ(Plugin().CallInt(kAds, "getStatusGift", {4}, -7), 1);
  Plugin().CallVoid(kAds, "setStatusGift", {-1});
  // Here -1 is a genuine Java answer, which must come through as it is and not be taken for a
  // failure.
  EXPECT_EQ(Plugin().CallInt(kAds, "getStatusGift", {3}, -7), -1);
  EXPECT_EQ(Plugin().CallInt(kAds, "getHeightBanner", {}, 0), 168);
  EXPECT_FALSE(Plugin().CallBool(kAds, "isShowingBanner", {}, true));
  EXPECT_FALSE(Plugin().CallBool(kGame, "getReboot", {}, true));
  Plugin().CallVoid(kGame, "setReboot", {true});
  EXPECT_TRUE(Plugin().CallBool(kGame, "getReboot", {}, false));
  Plugin().CallVoid(kAds, "initAds", {4, false});
  Plugin().CallVoid(kAds, "requestAdsNative", {1, 1080, 1920});
  // The setters leave no entry in the record, so only the queries and requests appear, in call
  // order.
  EXPECT_EQ(TakeCalls(kAds),
            "getStatusGift(4)|getStatusGift(3)|getHeightBanner()|isShowingBanner()|initAds(4,false)|"
            "requestAdsNative(1,1080,1920)");
}

TEST_F(JvmPluginTest, JavaExceptionsAreCaughtLoggedAndAnswerTheFailureValue) {
  ASSERT_TRUE(started);
  Plugin().CallVoid(kAds, "setThrowOn", {std::string("getStatusGift")});
  // Java would answer 1 here, so -1 can only be the fallback.
  EXPECT_EQ(Plugin().CallInt(kAds, "getStatusGift", {4}, -1), -1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "java.lang.IllegalStateException: boom in getStatusGift"));
  Plugin().CallVoid(kAds, "setThrowOn", {std::string("showGiftWithType")});
  EXPECT_FALSE(Plugin().CallBool(kAds, "showGiftWithType", {4}, false));
  Plugin().CallVoid(kAds, "setThrowOn", {std::string("requestAdsFull")});
  Plugin().CallVoid(kAds, "requestAdsFull", {4});  // a void call that throws leaves the VM usable
  Plugin().CallVoid(kAds, "setThrowOn", {std::string()});
  // JNI forbids most calls while an exception is pending; getting the real answer again shows that
  // the earlier ones were cleared.
  EXPECT_EQ(Plugin().CallInt(kAds, "getStatusGift", {4}, -1), 1);
}

TEST_F(JvmPluginTest, MissingClassesMethodsAndWrongSignaturesAnswerTheFailureValue) {
  ASSERT_TRUE(started);
  EXPECT_EQ(Plugin().CallInt("com.games.helper.NoSuchHelper", "getStatusGift", {4}, -3), -3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no class com.games.helper.NoSuchHelper"));
  EXPECT_TRUE(Plugin().CallBool(kAds, "noSuchMethod", {}, true));
  // JNI looks methods up by their full signature, return type included, so asking for an int finds
  // nothing even though the name exists.
  EXPECT_EQ(Plugin().CallInt(kGame, "getReboot", {}, -5), -5) << "getReboot answers a boolean, not an int";
  // The signature is built from the argument types passed: a string asks for
  // (Ljava/lang/String;)I, which doesn't match the method taking an int.
  EXPECT_EQ(Plugin().CallInt(kAds, "getStatusGift", {std::string("4")}, -6), -6);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no static method com.games.helper.ads.AdsHelper.getStatusGift(Ljava/lang/String;)I"));
  EXPECT_EQ(Plugin().CallInt(kAds, "getStatusGift", {4}, -1), 1) << "the bridge still works";
}

TEST_F(JvmPluginTest, CallbacksFromAJavaThreadReachTheMainThreadInOrder) {
  ASSERT_TRUE(started);
  ASSERT_TRUE(Plugin().CallBool(kAds, "showGiftWithType", {4}, false));
  // The first video was shown as watched and answers 5-4 at its end; the second is shown as
  // unwatched and answers 4-2.
  Plugin().CallVoid(kAds, "setWatched", {false});
  ASSERT_TRUE(Plugin().CallBool(kAds, "showGiftWithType", {2}, false));
  Plugin().CallVoid(kAds, "setWatched", {true});
  AwaitMessages(4);
  ASSERT_EQ(messages.size(), 4u);
  // Each video answers from its own thread: its two answers keep their order.
  auto position = [&](const std::string& text) { return std::find(messages.begin(), messages.end(), text) - messages.begin(); };
  EXPECT_LT(position("AdsManager.nativeOnShowGift 2-4"), position("AdsManager.nativeOnShowGift 5-4"));
  EXPECT_LT(position("AdsManager.nativeOnShowGift 2-2"), position("AdsManager.nativeOnShowGift 4-2"));
  // A text that never arrived gets position 4, the size of the list, so this check proves that the
  // message is present.
  EXPECT_LT(position("AdsManager.nativeOnShowGift 4-2"), 4);
}

TEST_F(JvmPluginTest, TextsCrossTheBridgeIntactBothWays) {
  ASSERT_TRUE(started);
  // Mixes accented letters, quotes, a backslash and a character outside the 16-bit range. JNI's
  // modified UTF-8 encodes that last kind differently from standard UTF-8, so passing the bytes
  // straight through would damage it.
  const std::string text = "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t -\xF0\x9F\x8E\xAE- \"q\" \\ end";
  Plugin().CallVoid(kAds, "echoFromThread", {text});
  AwaitMessages(2);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "AdsManager.nativeOnShowFull " + text);
  EXPECT_EQ(messages[1], "AdsManager.nativeOnShowFull \xF0\x9F\x8E\xAE " + text);
  // The byte FF can't occur in UTF-8; it arrives as the replacement character U+FFFD, whose UTF-8
  // bytes are EF BF BD, and the text around it survives.
  Plugin().CallVoid(kGame, "logFirEventLevelStart", {std::string("bad \xFF byte")});
  EXPECT_EQ(TakeCalls(kGame), "logFirEventLevelStart(bad \xEF\xBF\xBD byte)");
}

TEST_F(JvmPluginTest, AdConfigurationReplyArrivesAsAMessageForTheAppServices) {
  ASSERT_TRUE(started);
  // The call itself returns nothing; the configuration comes later as a message, passed on as
  // unparsed text.
  Plugin().CallVoid(kGame, "getIdxShowAds", {});
  AwaitMessages(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "MyApp.nativeOnGetFull 4,4-4,4-4,4-105-45-0,1-1,0");
}

TEST(JvmLocate, FindsLibJvmThroughJavaHomeOrThePath) {
  std::string tried;
  const auto found = engine::LocateLibJvm(tried);
  // On failure, the text filled in by the search is printed with the assertion.
  ASSERT_TRUE(found.has_value()) << tried;
  EXPECT_EQ(found->filename(), "libjvm.so");
}

TEST(JniStrings, Utf8AndUtf16RoundTripAndRepairBadInput) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE";
  EXPECT_EQ(engine::Utf16ToUtf8(engine::Utf8ToUtf16(text)), text);
  // The characters take 1, 2, 3 and 4 bytes in UTF-8 but 1, 1, 1 and 2 units in UTF-16, because
  // the last needs a surrogate pair: 5 in all.
  EXPECT_EQ(engine::Utf8ToUtf16(text).size(), 5u);
  // Three kinds of bad input: an overlong form, an encoded surrogate and a sequence cut short by
  // the end of the text. Each yields a single replacement character, not one for every bad byte.
  EXPECT_EQ(engine::Utf16ToUtf8(engine::Utf8ToUtf16("\xC0\xAF|\xED\xA0\x80|\xE2\x82")), "\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD");
  // A high surrogate with no partner has no UTF-8 form and is replaced too.
  EXPECT_EQ(engine::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
