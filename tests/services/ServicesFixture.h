#pragma once
// A world with real preferences in a fresh folder, the main-thread dispatcher, and the desktop
// stand-in installed as the plugin (its analytics file in that folder). Puts "none" and the
// default settings back afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefTestSupport.h"
#include "services/config/Config.h"
#include "services/device/GameHelper.h"
#include "services/loom/Loom.h"
#include "services/plugin/PluginBridge.h"
#include "services/plugin/desktop/DesktopPlugin.h"
#include "support/WorldFixture.h"

class ServicesFixture : public WorldFixture {
 protected:
  explicit ServicesFixture(DesktopAnswers answers = {}) {
    engine::Debug::SetStderrEnabled(false);
    engine::PlayerPrefs::Open(dir.path());
    Loom::Instance();
    auto stand_in = std::make_unique<DesktopPlugin>(answers, dir.path());
    desktop = stand_in.get();
    SetPlugin(std::move(stand_in));
  }
  ~ServicesFixture() override {
    SetPlugin(nullptr);
    engine::PlayerPrefs::Close();
    engine::Debug::SetStderrEnabled(true);
  }

  // Every line of analytics.jsonl, parsed.
  std::vector<nlohmann::json> AnalyticsLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  ::test_support::TempDir dir;
  DesktopPlugin* desktop = nullptr;
  engine::LogCapture log;
};
