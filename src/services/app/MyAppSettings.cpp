// The remote settings request of MyApp: the release gate, the 12-hour throttle, the three
// servers tried in random order, and what a reply changes (consent values, promotion image).
#include <system_error>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/IntText.h"
#include "platform/text/SafeText.h"
#include "services/app/MyApp.h"
#include "services/app/PromoImage.h"
#include "services/app/ServerSettings.h"
#include "services/config/Config.h"
#include "services/device/GameHelper.h"

using engine::PlayerPrefs;

// The release gate and the throttle apply to plain requests only. A consent request comes from
// rqTrackAttSv, which has checked the reply's age itself, and it must lead to an end of the
// consent step.
void MyApp::RequestSettings(RequestKind kind) {
  if (kind == RequestKind::Plain) {
    const int64_t now = GameHelper::systemCurrentSecond();
    // Holds back a build that is newer than the highest version the plugin has reported: with
    // VS_CURR 12 and 11 stored, nothing is requested until DEL_DAY has passed since DAY_RW_END.
    if (now - Config::DAY_RW_END < Config::DEL_DAY && PlayerPrefs::GetInt(Config::KEY_MAX_VER_FB, 0) < Config::VS_CURR)
      return;
    if (SecondsSinceLastReply() < kThrottleSeconds) return;
  }
  TryServer(kind, {0, 1, 2});
}

// `remaining` must not be empty. If 1 is picked from 0, 1, 2, the lambdas carry 0, 2, so a failure
// cannot pick the same server again and a request ends after three tries at most.
void MyApp::TryServer(RequestKind kind, std::vector<int> remaining) {
  const int pick = world().random().Range(0, static_cast<int>(remaining.size()));
  const int server = remaining[static_cast<size_t>(pick)];
  remaining.erase(remaining.begin() + pick);
  const std::string& pattern = server == 0 ? Config::API_DT_1 : server == 1 ? Config::API_DT_2 : Config::API_DT_3;
  const std::string url =
      Config::FillEndpoint(pattern, Config::PLATFORM, GameHelper::GetLanguage(), Config::GAMEID, Config::VS_CURR);
  // The transfer can outlast the component, so the answers go through a Ref and stop if it is
  // gone.
  auto self = engine::Ref<MyApp>(this);
  LoadData(
      url, {}, [self, kind, remaining] {
        if (MyApp* app = self.get()) app->OnServerFailed(kind, remaining);
      },
      [self, kind, remaining](const std::string& body) {
        MyApp* app = self.get();
        if (!app) return;
        std::string error;
        const auto settings = ParseServerSettings(body, error);
        if (!settings) {
          // An unreadable reply is a failed server: the next one is tried and no time stamp
          // is stored, so the 12-hour pause does not start on garbage.
          engine::Debug::LogWarning("MyApp: " + error);
          app->OnServerFailed(kind, remaining);
          return;
        }
        app->ApplySettings(kind, *settings);
      });
}

// When no server is left, a consent request falls back to the cached values so that ads still
// unlock; a plain one just ends.
void MyApp::OnServerFailed(RequestKind kind, std::vector<int> remaining) {
  if (!remaining.empty()) TryServer(kind, std::move(remaining));
  else if (kind == RequestKind::Consent) UseCachedConsent();
}

void MyApp::ApplySettings(RequestKind kind, const ServerSettings& settings) {
  // Starts the 12-hour pause for both kinds of request.
  PlayerPrefs::SetString(Config::KEY_PRE_GET_DATA, std::to_string(GameHelper::systemCurrentSecond()));
  // Used when open_att is not a number. The cached value is then left as it was, so a bad field
  // does not overwrite an earlier good one.
  int open = 0;
  if (const auto parsed = ParseInt32(settings.open_att)) {
    open = *parsed;
    PlayerPrefs::SetInt(Config::KEY_OPEN_ATT_SER, open);
  }
  int cf = 1;
  if (const auto parsed = ParseInt32(settings.cfatt)) {
    cf = *parsed;
    PlayerPrefs::SetInt(Config::KEY_CFR_ATT_SER, cf);
  }
  // Cleared first, so a reply without a usable image does not leave the name of an older one
  // behind.
  PlayerPrefs::SetString(Config::KEY_FILENAME_IMG, "");
  if (kind == RequestKind::Consent) {
    mCfAtt = cf;
    // Consent replies stop here; the promotion image is handled for plain requests only.
    OpenTrackATT(open);
    return;
  }
  if (settings.linkpr.empty() || settings.imgpr.empty()) return;
  const auto name = promo_image::NameFor(settings.imgpr);
  if (!name) {
    engine::Debug::LogWarning("MyApp: promotion image " + engine::Quoted(settings.imgpr) +
                              " refused (not an http(s) address, or too long a name)");
    return;
  }
  LoadImage(settings.imgpr, *name);
  PlayerPrefs::SetString(Config::KEY_LINK_IMG, settings.linkpr);
  // Stored while the download may still be running, or after it was skipped, so a reader must
  // check that the file exists.
  PlayerPrefs::SetString(Config::KEY_FILENAME_IMG, *name);
}

void MyApp::LoadImage(const std::string& image, const std::string& fileName) {
  // This method is public, so the name is checked here as well and not only where ApplySettings
  // derives it.
  if (!promo_image::IsSafeName(fileName)) {
    engine::Debug::LogWarning("MyApp: image name " + engine::Quoted(fileName) + " would leave the image folder");
    return;
  }
  if (persistentDataPath.empty() || !http_) return;
  const std::filesystem::path folder = promo_image::Folder(persistentDataPath);
  const std::filesystem::path file = folder / fileName;
  std::error_code ec;
  // A cached file is not fetched again: an image changed under the same name keeps its old
  // content.
  if (std::filesystem::exists(file, ec)) return;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    engine::Debug::LogWarning("MyApp: cannot create " + folder.string() + ": " + ec.message());
    return;
  }
  engine::HttpRequest request;
  request.url = image;
  request.maxBodyBytes = promo_image::kMaxImageBytes;
  request.toFile = file;
  // The answer touches no member, so unlike TryServer it needs no Ref.
  http_->Get(std::move(request), [image](engine::HttpResult result) {
    if (!result.ok())
      engine::Debug::LogWarning("MyApp: promotion image " + engine::Quoted(image) + " not cached: " + result.message);
  });
}
