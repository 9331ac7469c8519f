/*
 * Runs the app's settings request, its promotion download and the fallback of the consent step
 * against a real HTTP server on loopback. A reply is parsed into preferences, whose saved time
 * then holds back later requests; a promotion image lands in the Images folder under a name
 * derived from its address. Network work runs in real time beside the frames, so tests wait with
 * NetworkSettled or RunUntil before they check anything. Reply modes and preferences must be set
 * before the first frame, which sends the start-up request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/PlayerPrefs.h"
#include "services/app/MyAppFixture.h"
#include "services/app/PromoImage.h"

using engine::PlayerPrefs;

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string, so
// a missing image fails the comparison instead of throwing.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using MyAppSettingsTest = MyAppFixture;

TEST_F(MyAppSettingsTest, GoodReplyStoresItsKeysAndCachesThePromotionUnderItsSafeName) {
  Install();
  Frames(1);
  ASSERT_TRUE(NetworkSettled());
  EXPECT_EQ(settingsRequests.load(), 1);
  {
    // The server's handler writes lastQuery on another thread, hence the lock.
    std::lock_guard guard(queryLock);
    EXPECT_TRUE(lastQuery == "ANDROID,EN,336,103" || lastQuery == "ANDROID,VI,336,103") << lastQuery;
  }
  EXPECT_NEAR(static_cast<double>(std::stoll(PlayerPrefs::GetString(Config::KEY_PRE_GET_DATA))),
              static_cast<double>(GameHelper::systemCurrentSecond()), 5.0);
  // The default of -9 tells a missing key from a stored 0. The reply holds these numbers as
  // strings, "1" and "0", and they are stored as integers.
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_OPEN_ATT_SER, -9), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_CFR_ATT_SER, -9), 0);
  EXPECT_EQ(PlayerPrefs::GetString(Config::KEY_LINK_IMG), "https://store.example/app");
  const std::string name = PlayerPrefs::GetString(Config::KEY_FILENAME_IMG);
  EXPECT_EQ(name, promo_image::UrlSafeBase64(imageAddress()));
  EXPECT_EQ(ReadFile(dir / "Images" / name), "PNG-BYTES");
  EXPECT_EQ(installed.app->mOpenAtt, -1) << "a plain reply does not end the consent step";

  // A second start within 12 hours sends nothing.
  engine::Destroy(&installed.app->gameObject());
  // Lets the destruction finish before the second app is created.
  Frames(1);
  MyApp* second = engine::GameObject::Create("MyApp")->AddComponent<MyApp>();
  // This app is created without InstallServices, so the test sets the folder itself, before the
  // first frame can use it.
  second->persistentDataPath = dir.path();
  Frames(2);
  // Waits on `second` directly, because NetworkSettled reads installed.app, which is destroyed by
  // now.
  ASSERT_TRUE(RunUntil([&] { return second->pendingRequests() == 0; }));
  EXPECT_EQ(settingsRequests.load(), 1);
  EXPECT_EQ(imageRequests.load(), 1);
}

TEST_F(MyAppSettingsTest, ThrottleEndsAfterTwelveHoursAndTheCachedImageIsNotFetchedAgain) {
  Install();
  Frames(1);
  ASSERT_TRUE(NetworkSettled());
  const int64_t replied = std::stoll(PlayerPrefs::GetString(Config::KEY_PRE_GET_DATA));
  // The limit itself is already enough: exactly kThrottleSeconds after the reply a new request
  // goes out. The new reply saves this later time, so one second more is throttled again.
  GameHelper::SetClock([replied] { return replied + MyApp::kThrottleSeconds; });
  installed.app->RequestSettings(MyApp::RequestKind::Plain);
  ASSERT_TRUE(NetworkSettled());
  EXPECT_EQ(settingsRequests.load(), 2);
  EXPECT_EQ(imageRequests.load(), 1) << "the file is there already";
  GameHelper::SetClock([replied] { return replied + MyApp::kThrottleSeconds + 1; });
  installed.app->RequestSettings(MyApp::RequestKind::Plain);
  ASSERT_TRUE(NetworkSettled());
  EXPECT_EQ(settingsRequests.load(), 2) << "the reply of a moment ago throttles again";
}

// One bad reply and what it should lead to. `parses` separates replies that are rejected, so that
// the next server is tried, from those accepted with unusable values.
struct FailureCase {
  const char* name;
  SettingsMode mode;
  bool parses;  // the reply reads as settings (with defaults for what does not parse)
  int hitsPerAttempt = 1;  // requests the server sees for one attempt (redirects count)
};

class MyAppServerFailureTest : public MyAppFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MyAppServerFailureTest, EveryServerIsTriedAndAdsStillUnlockFromTheCache) {
  // Must come before Install and the first frame, or the start-up request would get the good
  // reply.
  mode = GetParam().mode;
  Install();
  Frames(1);  // start-up: the plain request
  ASSERT_TRUE(NetworkSettled());
  installed.app->rqTrackAttSv();  // what the consent timer does 20 s later
  ASSERT_TRUE(RunUntil([&] { return installed.app->mOpenAtt == 0; }));
  ASSERT_TRUE(NetworkSettled());
  EXPECT_EQ(installed.app->mOpenAtt, 0);
  if (GetParam().parses) {
    // An accepted reply saves its time even if its values are unusable, so the consent request is
    // throttled and the server sees one request in all.
    EXPECT_EQ(settingsRequests.load(), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(Config::KEY_PRE_GET_DATA));
    EXPECT_FALSE(PlayerPrefs::HasKey(Config::KEY_OPEN_ATT_SER)) << "a value that does not parse is not stored";
    EXPECT_EQ(PlayerPrefs::GetInt(Config::KEY_CFR_ATT_SER, -9), -9);
    // The default "unset" shows that an empty name was really stored, not that the key is missing.
    EXPECT_EQ(PlayerPrefs::GetString(Config::KEY_FILENAME_IMG, "unset"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "Images"));
  } else {
    EXPECT_EQ(settingsRequests.load(), 6 * GetParam().hitsPerAttempt)
        << "three servers for the plain request, three for the consent request";
    EXPECT_FALSE(PlayerPrefs::HasKey(Config::KEY_PRE_GET_DATA));
    EXPECT_FALSE(PlayerPrefs::HasKey(Config::KEY_FILENAME_IMG));
    // With no cached value from either source, mCfAtt ends as 1.
    EXPECT_EQ(installed.app->mCfAtt, 1);
  }
  // mOpenAtt turns 0 before the ad manager has loaded its lists, so two more frames are needed.
  Frames(2);
  EXPECT_EQ(installed.ads->ListStepShowGift, (std::vector<int>{4, 4})) << "initAdsManager ran";
}

// Slow answers after 3 s against the 300 ms timeout that Install sets. In the redirect loop one
// attempt costs 6 requests, so the server sees 6 * 6 = 36.
INSTANTIATE_TEST_SUITE_P(Replies, MyAppServerFailureTest,
                         ::testing::Values(FailureCase{"BadJson", SettingsMode::BadJson, false},
                                           FailureCase{"NonUtf8", SettingsMode::NonUtf8, false},
                                           FailureCase{"WrongMemberTypes", SettingsMode::WrongTypes, true},
                                           FailureCase{"HugeNumbers", SettingsMode::HugeNumbers, true},
                                           FailureCase{"Status500", SettingsMode::Status500, false},
                                           FailureCase{"SlowerThanTimeout", SettingsMode::Slow, false},
                                           FailureCase{"FiftyMegabytes", SettingsMode::Huge, false},
                                           FailureCase{"RedirectLoop", SettingsMode::RedirectLoop, false, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyAppSettingsTest, ClosedPortFailsEveryServerAndTheConsentFallsBackToCachedValues) {
  // Only the plugin's keys are filled. Ending with mCfAtt at 0 proves they were read, since
  // without cached values it would be 1.
  PlayerPrefs::SetInt(Config::KEY_OPEN_ATT_FIR, 0);
  PlayerPrefs::SetInt(Config::KEY_CFR_ATT_FIR, 0);
  Install(ServicesOptions::PluginKind::None, "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()));
  // The short delays let the app's own timers run the consent step, instead of the test calling
  // rqTrackAttSv.
  installed.app->notifyDelay = 0.05f;
  installed.app->consentDelay = 0.05f;
  ASSERT_TRUE(RunUntil([&] { return installed.app->mOpenAtt == 0; }));
  EXPECT_EQ(installed.app->mCfAtt, 0) << "the plugin's cached values, as the server left none";
  EXPECT_EQ(settingsRequests.load(), 0);
}

TEST_F(MyAppSettingsTest, ConsentRequestWithinTwelveHoursUsesTheServersCachedValues) {
  // A reply time 60 s old throttles both the start-up and the consent request, leaving the stored
  // server values as the source. mOpenAtt still ends at 0 although 1 is stored: it marks the end
  // of the consent step.
  PlayerPrefs::SetString(Config::KEY_PRE_GET_DATA, std::to_string(GameHelper::systemCurrentSecond() - 60));
  PlayerPrefs::SetInt(Config::KEY_OPEN_ATT_SER, 1);
  PlayerPrefs::SetInt(Config::KEY_CFR_ATT_SER, 0);
  Install();
  installed.app->notifyDelay = 0.05f;
  installed.app->consentDelay = 0.05f;
  ASSERT_TRUE(RunUntil([&] { return installed.app->mOpenAtt == 0; }));
  EXPECT_EQ(installed.app->mCfAtt, 0);
  EXPECT_EQ(settingsRequests.load(), 0);
}

TEST_F(MyAppSettingsTest, UnsafePromotionsAreRefusedAndAFailedDownloadLeavesNoFile) {
  Install();
  Frames(1);
  ASSERT_TRUE(NetworkSettled());
  MyApp& app = *installed.app;
  // The first two names would leave the Images folder or need a subfolder, so they are refused
  // although the address is good. The third name is acceptable, but its download answers 500.
  app.LoadImage(server.Url("/img/promo.png"), "../escape");
  app.LoadImage(server.Url("/img/promo.png"), "a/b");
  app.LoadImage(server.Url("/img/broken.png"), promo_image::UrlSafeBase64("broken"));
  ASSERT_TRUE(NetworkSettled());
  EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Images" / "a"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Images" / promo_image::UrlSafeBase64("broken")));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "Images")) {
    EXPECT_TRUE(promo_image::IsSafeName(entry.path().filename().string())) << entry.path();
    ++files;
  }
  // The one file is the promotion fetched at start-up; a leftover partial download would raise the
  // count.
  EXPECT_EQ(files, 1) << "only the good promotion, no temporary file";
}

TEST(PromoImageName, UsesTheUrlSafeAlphabetAndRefusesWhatIsNotHttp) {
  // Standard Base64 of these bytes holds both '+' and '/'.
  const std::string address = "http://x/?>>>???";
  const auto name = promo_image::NameFor(address);
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(name->find('/'), std::string::npos);
  EXPECT_EQ(name->find('+'), std::string::npos);
  EXPECT_NE(name->find_first_of("-_"), std::string::npos);
  EXPECT_TRUE(promo_image::IsSafeName(*name));
  for (const char* refused : {"file:///etc/passwd", "javascript:x", "", "../../x"})
    EXPECT_FALSE(promo_image::NameFor(refused).has_value()) << refused;
  // The address has 309 bytes, which Base64 turns into 412 characters.
  EXPECT_FALSE(promo_image::NameFor("http://x/" + std::string(300, 'a')).has_value()) << "longer than a file name can be";
  // A dot is refused anywhere, so even "a.png" fails, and a name of 256 characters is too long.
  for (const std::string& bad : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                std::string("a.png"), std::string(256, 'a')})
    EXPECT_FALSE(promo_image::IsSafeName(bad)) << bad;
}

}  // namespace
