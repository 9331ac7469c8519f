#pragma once
// Watches one level run headless and writes what happened as one JSON object:
//   {"level", "scene", "result": "win" | "lose" | "running", "frames", "seconds",
//    "members_start", "members_max", "members_end", "diamonds", "coins_before", "coins_after",
//    "screens": [class names of the loading screens and popups in the order they were shown], "coins" (balance at the end),
//    "upgrades": {"income", "runner"} (stored steps at the end), "skin" (worn at the end)}
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/World.h"

namespace throng::app {

class LevelReport {
 public:
  LevelReport();
  ~LevelReport();
  LevelReport(const LevelReport&) = delete;
  LevelReport& operator=(const LevelReport&) = delete;

  // Reads the crowd and the balance after a frame.
  void Sample(engine::World& world);
  bool ended() const { return result_ != "running"; }
  nlohmann::ordered_json ToJson(engine::World& world) const;

 private:
  std::string result_ = "running";
  int completeHandler_ = 0;
  int overHandler_ = 0;
  bool crowdSeen_ = false;
  bool coinsSeen_ = false;
  int membersStart_ = 0;
  int membersMax_ = 0;
  int membersEnd_ = 0;
  int diamonds_ = 0;
  int coinsBefore_ = 0;
  int level_ = 0;
  std::vector<std::string> screens_;
  std::unordered_set<const void*> shownPanels_;  // panels active at the last sample
};

// Writes `json` to `path`; false with a line on standard error when it cannot.
bool WriteReport(const std::string& path, const nlohmann::ordered_json& json);

}  // namespace throng::app
