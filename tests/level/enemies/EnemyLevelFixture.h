#pragma once
// Level scenes with enemy crowds, lone figures, chasers and the reward objects, built from an
// inline level file (through ParseLevel and BuildLevelScene) on the real World, plus a stand-in
// for the ad manager whose reward status a test sets (default: not available) and whose video a
// test finishes by hand, with the analytics facade beside it.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "crowd/Player.h"
#include "level/LevelObjectFixture.h"
#include "level/enemies/CrownEnemy.h"
#include "level/entries/EnemyEntries.h"
#include "level/enemies/ManEnemy.h"
#include "level/looks/LevelPalette.h"
#include "platform/time/Time.h"

namespace enemy_test {

// The ad manager as the reward objects see it, plugged into the home while it lives, with the
// analytics facade (`device`) beside it.
class FakeRewardAds final : public IAds {
 public:
  static constexpr int kNotAvailable = 0;

  // `status` answers GetStatusReward.
  explicit FakeRewardAds(int status = kNotAvailable) : status(status) { Seams::Get().ads.Plug(*this); }
  ~FakeRewardAds() override { Seams::Get().ads.Unplug(*this); }
  FakeRewardAds(const FakeRewardAds&) = delete;
  FakeRewardAds& operator=(const FakeRewardAds&) = delete;

  int GetStatusReward() override { return status; }
  bool ShowGift(DelegateShowAdsCb callback, int typeInGame) override {
    ++giftRequests;
    lastTypeInGame = typeInGame;
    if (!videoReady) return false;
    pending = std::move(callback);
    return true;
  }

  // The ad manager reports `state` for the video being shown.
  void Report(int state) {
    ASSERT_TRUE(pending) << "no video is being shown";
    const DelegateShowAdsCb callback = pending;
    callback(state, 4, lastTypeInGame);
  }
  // The whole video: it starts, then ends with `end` (watched or closed early).
  void Play(int end) {
    Report(ADS_S_WILL_SHOW_C);
    Report(end);
  }

  int status;
  bool videoReady = false;
  int giftRequests = 0;
  int lastTypeInGame = 0;
  DelegateShowAdsCb pending;
  level_test::DeviceRecorder device;
  const std::vector<std::pair<std::string, std::string>>& events = device.events;
};

// An entry of `kind` at `distance` along the track with its own fields.
inline nlohmann::json Entry(const std::string& kind, float distance, nlohmann::json fields = nlohmann::json::object()) {
  fields["kind"] = kind;
  fields["distance"] = distance;
  return fields;
}

// A list of entries (a braced list of one JSON object would read as that object).
inline nlohmann::json Objects(std::initializer_list<nlohmann::json> entries) {
  nlohmann::json list = nlohmann::json::array();
  for (const nlohmann::json& entry : entries) list.push_back(entry);
  return list;
}

// Whether `log` holds a line that is exactly `text` ("Lose" is not "Lose Game").
inline bool LoggedLine(const engine::LogCapture& log, const std::string& text) {
  for (const engine::LogLine& line : log.Lines())
    if (line.text == text) return true;
  return false;
}

class EnemyLevelTest : public level_test::LevelObjectTest {
 protected:
  EnemyLevelTest() { RegisterEnemyEntries(); }
  ~EnemyLevelTest() override { engine::Time::SetTimeScale(1.0f); }

  static glm::vec4 Blue() { return *NamedGameplayColor("blue"); }
  static glm::vec4 Vermillion() { return *NamedGameplayColor("vermillion"); }

  // Runs the level for at most `seconds` until `done` holds; returns whether it did.
  bool RunFor(float seconds, const std::function<bool()>& done) {
    Run();
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // Live members of the player's crowd.
  static int LiveCount() {
    int live = 0;
    for (const engine::Ref<Man>& entry : Crowd().allMan)
      if (entry && !entry->isDead()) ++live;
    return live;
  }
  // Members of an enemy crowd that still exist.
  static int Standing(const CrownBase& crowd) { return crowd.GetAmountmanCurr(); }
  static const std::string& Label(const CrownBase& crowd) { return crowd.txtAmount->text; }
  static const std::string& CrowdLabel() { return Crowd().txtAmount->text; }
  static bool LabelShown(const CrownBase& crowd) {
    return crowd.txtAmount->transform().parent()->gameObject().activeSelf();
  }
};

}  // namespace enemy_test
