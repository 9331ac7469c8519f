/*
 * Collects a run's outcome from two sources: game events set the result, and repeated samples of
 * the world record screens, coins and crowd size. ToJson joins these with values read live from
 * the world and the preferences, so call it while the world still exists. Until an end event
 * arrives, the result keeps its initial value.
 */
#include "app/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"
#include "flow/loading/Loading.h"
#include "flow/loading/PopUpLoading.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/prefs/PrefData.h"
#include "ui/menus/Panel.h"

namespace throng::app {

LevelReport::LevelReport() {
  // The handlers capture this object and the actions are static, so the destructor has to remove
  // both by the ids kept here.
  completeHandler_ = GameMananger::actionCompleteGame.Add([this](int) { result_ = "win"; });
  overHandler_ = GameMananger::actionGameOver.Add([this] { result_ = "lose"; });
}

LevelReport::~LevelReport() {
  GameMananger::actionCompleteGame.Remove(completeHandler_);
  GameMananger::actionGameOver.Remove(overHandler_);
}

void LevelReport::Sample(engine::World& world) {
  std::unordered_set<const void*> shown;
  const auto note = [&](const engine::Component* screen) {
    shown.insert(screen);
    // A screen is listed when the previous sample lacked it: one that stays open counts once, one
    // that closes and reopens between samples is listed again.
    if (!shownPanels_.contains(screen)) screens_.emplace_back(screen->TypeName());
  };
  for (const Loading* loading : world.FindObjectsOfType<Loading>()) note(loading);
  for (const PopUpLoading* loading : world.FindObjectsOfType<PopUpLoading>()) note(loading);
  for (const Panel* panel : world.FindObjectsOfType<Panel>()) note(panel);
  shownPanels_ = std::move(shown);
  // Taken once, at the first sample with a manager, so later earnings and level changes leave the
  // starting values alone.
  if (!coinsSeen_ && GameMananger::Ins) {
    coinsSeen_ = true;
    coinsBefore_ = GameMananger::GetCoins();
    level_ = engine::PlayerPrefs::GetInt(GameMananger::KEY_LEVEL, 0);
  }
  const CrowedCtrl* crowd = CrowedCtrl::Ins;
  // With no crowd the last counts stay, so they survive its removal.
  if (!crowd) return;
  const int members = crowd->GetAmountmanCurr();
  // Samples of 5, 12 and 8 members give start 5, max 12 and end 8.
  if (!crowdSeen_) {
    crowdSeen_ = true;
    membersStart_ = members;
  }
  membersMax_ = std::max(membersMax_, members);
  membersEnd_ = members;
  diamonds_ = crowd->diamond;
}

nlohmann::ordered_json LevelReport::ToJson(engine::World& world) const {
  return {
      {"level", level_},
      {"scene", world.activeScene().name()},
      {"result", result_},
      {"frames", world.time().frameCount},
      {"seconds", world.time().time},
      {"members_start", membersStart_},
      {"members_max", membersMax_},
      // A lost level leaves nobody alive, though members merged into a beaten giant are
      // still listed by the crowd.
      {"members_end", result_ == "lose" ? 0 : membersEnd_},
      {"diamonds", diamonds_},
      {"coins_before", coinsBefore_},
      {"coins_after", GameMananger::Ins ? GameMananger::GetCoins() : coinsBefore_},
      {"screens", screens_},
      {"coins", GameMananger::GetCoins()},
      {"upgrades",
       {{"income", engine::PlayerPrefs::GetInt(GameMananger::KEY_Reward_Income, 1)},
        {"runner", engine::PlayerPrefs::GetInt(GameMananger::KEY_Reward_Runner, 1)}}},
      {"skin", PrefData::CurSKin()},
  };
}

bool WriteReport(const std::string& path, const nlohmann::ordered_json& json) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json.dump(2) << '\n';
  // A failed open also shows here, because writing to a failed stream does nothing.
  if (!out) {
    std::fprintf(stderr, "throng: cannot write the report to %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace throng::app
