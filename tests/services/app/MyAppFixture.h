#pragma once
// The services of a run in a fresh world, with their three settings endpoints pointed at a
// real HTTP server on loopback whose settings route answers as the test sets `mode`.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "services/ServicesFixture.h"
#include "services/ServicesSetup.h"
#include "services/ads/AdsManager.h"
#include "services/app/MyApp.h"
#include "support/LoopbackHttpServer.h"

enum class SettingsMode { Good, NoPromotion, BadJson, NonUtf8, WrongTypes, HugeNumbers, Status500, Slow, Huge, RedirectLoop };

class MyAppFixture : public ServicesFixture {
 protected:
  static constexpr const char* kSettingsPath = "/paymentgame/naptien/getverupdate";

  MyAppFixture() {
    server.http.Get(kSettingsPath, [this](const httplib::Request& request, httplib::Response& response) {
      ++settingsRequests;
      {
        std::lock_guard guard(queryLock);
        lastQuery = request.params.size() == 4 ? request.get_param_value("platform") + "," + request.get_param_value("lang") +
                                                     "," + request.get_param_value("gameid") + "," +
                                                     request.get_param_value("version")
                                               : "wrong query";
      }
      Answer(mode.load(), response);
    });
    server.http.Get("/img/promo.png", [this](const httplib::Request&, httplib::Response& response) {
      ++imageRequests;
      response.set_content("PNG-BYTES", "image/png");
    });
    server.http.Get("/img/broken.png", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
  }

  // Creates the services as a run does, with short waits; `plugin` none keeps the plugin from
  // ending the consent step.
  void Install(ServicesOptions::PluginKind plugin = ServicesOptions::PluginKind::None, std::string serverBase = {}) {
    ServicesOptions options;
    options.plugin = plugin;
    options.dataDir = dir.path();
    options.server = serverBase.empty() ? server.Base() : serverBase;
    installed = InstallServices(options);
    installed.app->requestTimeout = std::chrono::milliseconds(300);
  }

  // Runs frames (letting the network work in real time) until `done` or the frame limit.
  template <class Pred>
  bool RunUntil(Pred done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool NetworkSettled() {
    return RunUntil([this] { return installed.app->pendingRequests() == 0; }) && (Frames(1), true);
  }

  // The stand-in's answers (after Install with the desktop plugin).
  DesktopAnswers& desktop_answers() { return static_cast<DesktopPlugin&>(Plugin()).answers(); }

  std::string imageAddress() const { return server.Url("/img/promo.png"); }

  void Answer(SettingsMode answer, httplib::Response& response) {
    switch (answer) {
      case SettingsMode::Good:
        response.set_content(R"({"link":"l","text":"t","linkpr":"https://store.example/app","imgpr":")" + imageAddress() +
                                 R"(","setting":"s","open_att":"1","cfatt":"0"})",
                             "application/json");
        break;
      case SettingsMode::NoPromotion:
        response.set_content(R"({"open_att":"0","cfatt":"1","linkpr":"","imgpr":""})", "application/json");
        break;
      case SettingsMode::BadJson: response.set_content(R"({"open_att":"1",)", "application/json"); break;
      case SettingsMode::NonUtf8: response.set_content("{\"open_att\":\"\xff\xfe\",\"cfatt\":\"0\"}", "application/json"); break;
      case SettingsMode::WrongTypes:
        response.set_content(R"({"open_att":[1],"cfatt":{"v":0},"linkpr":true,"imgpr":5})", "application/json");
        break;
      case SettingsMode::HugeNumbers:
        response.set_content(R"({"open_att":99999999999999999999999,"cfatt":"123456789012","imgpr":1e308})", "application/json");
        break;
      case SettingsMode::Status500: response.status = 500; break;
      case SettingsMode::Slow:
        server.WaitOrStop(std::chrono::seconds(3));
        response.set_content(R"({"open_att":"1"})", "application/json");
        break;
      case SettingsMode::Huge: response.set_content(std::string(50u << 20, ' ') + "{}", "application/json"); break;
      case SettingsMode::RedirectLoop: response.set_redirect(kSettingsPath); break;
    }
  }

  std::atomic<SettingsMode> mode{SettingsMode::Good};
  std::atomic<int> settingsRequests{0};
  std::atomic<int> imageRequests{0};
  std::mutex queryLock;
  std::string lastQuery;
  InstalledServices installed;
  // Declared last so it stops first: a request still in flight when a test ends writes to the
  // members above, which must outlive the server's threads.
  LoopbackHttpServer server;
};
