#pragma once
// The whole-game player: plays the game from launch as a person would, through the same pointer
// a person uses. Before each frame it looks at what is on screen (the loading screens, the
// popups that are open, the home controls, their labels) and answers it with at most one tap:
// it accepts the privacy policy, claims the timed reward when its button is live, buys the
// income and runner upgrades and the cheapest skin the coin counter covers (or takes the video
// a step offers), plays the level with the built-in player (steering or straight ahead), stops
// the win screen's arrow and takes its video offer, opens a piggy bank and then every other one
// the videos pay for, takes the skin trial's video, goes on to the next level and retries a
// lost one. Videos are answered by whoever serves them (the desktop stand-in decides whether
// they are watched). It changes nothing in the game itself.
//
// It stops once `levels` levels have ended and the last one's end screen is showing.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/BotPlayer.h"
#include "platform/core/Object.h"
#include "platform/scene/World.h"

class Panel;

namespace engine {
class RectTransform;
}

namespace throng::app {

// One level the player played: its number, "win", "lose" (or "running" when the run stopped in
// it), and the balance when its home screen came up and when the next one did (or the run ended).
struct PlayedLevel {
  int level = 0;
  std::string result = "running";
  int coinsBefore = 0;
  std::optional<int> coinsAfter;
};

class GamePlayer {
 public:
  // `steer` false: the levels are played straight ahead (the screens are still answered).
  GamePlayer(int levels, bool steer);
  ~GamePlayer();
  GamePlayer(const GamePlayer&) = delete;
  GamePlayer& operator=(const GamePlayer&) = delete;

  // Queues this frame's pointer events. Call before each World::Step.
  void Feed(engine::World& world);
  bool finished() const;
  // Levels that have ended so far (won or lost).
  int levelsPlayed() const { return levelsPlayed_; }
  const std::vector<PlayedLevel>& played() const { return played_; }
  // Where the player is, in a few words ("on PopupWinGame", "playing level 4"): for messages.
  std::string Situation(engine::World& world) const;

 private:
  enum class Phase { Waiting, Home, Playing, Ended };

  void OnSceneLoaded();
  void OnLevelEnd(const char* result);
  void AnswerPopup(engine::World& world, Panel& panel);
  void AnswerHome(engine::World& world);
  // One errand of the home visit; true when it tapped something.
  bool RunErrand(engine::World& world, std::string_view errand);
  void AnswerWin(engine::World& world);
  void AnswerGift(engine::World& world);
  void AnswerShop(engine::World& world, Panel& shop);
  // Presses the named widget now and releases it next frame; false when none can be tapped.
  bool Tap(engine::World& world, const std::string& name);
  bool TapAt(engine::World& world, std::optional<glm::vec2> point);
  // Waits `frames` frames before the next action.
  void Settle(int frames) { settle_ = frames; }

  int levels_;
  bool steer_;
  Phase phase_ = Phase::Waiting;
  int levelsPlayed_ = 0;
  int completeHandler_ = 0, overHandler_ = 0;
  engine::Ref<engine::Component> seenCrowd_;  // the crowd of the level scene seen last

  std::optional<glm::vec2> pendingRelease_;
  int settle_ = 0;
  const void* shownPanel_ = nullptr;  // the popup answered last, to notice a new one
  double panelSince_ = 0.0;           // unscaled time it appeared
  std::set<std::string> done_;        // what was done on the popup showing now
  std::set<std::string> errands_;     // the errands run on the current home visit
  int cheapestLockedSkin_ = 0;        // the lowest locked price the shop showed, 0 while unknown
  engine::Ref<engine::RectTransform> wear_;  // the skin cell bought, to be worn next
  static constexpr int kMostVideoTries = 6;  // video taps on one gift box
  int videoTries_ = 0;
  bool releaseSteering_ = false;
  bool endScreenShown_ = false;  // the last ended level's end screen is up
  std::vector<PlayedLevel> played_;
  std::optional<BotPlayer> bot_;
};

}  // namespace throng::app
