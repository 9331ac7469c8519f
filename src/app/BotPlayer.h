#pragma once
// The built-in player: it plays through the same pointer a person uses. Before each frame it
// queues pointer events into the world's input queue: a press at the centre and a short upward
// drag once the level is shown (which starts it), then, when steering, sideways moves that take
// the crowd where the Autopilot wants it. It reads where things stand on the track and changes
// nothing in the game itself. On a first launch it accepts the privacy-policy dialog with a tap
// of its accept button before it plays.
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "level/bot/Autopilot.h"
#include "level/bot/TrackSurvey.h"
#include "platform/scene/World.h"

namespace throng::app {

class BotPlayer {
 public:
  // `steer` false: only starts the level; the crowd then runs straight.
  explicit BotPlayer(bool steer) : steer_(steer) {}

  // The object name of the policy dialog's accept button.
  static constexpr std::string_view kPolicyAccept = "btnAccept";

  // Queues this frame's pointer events. Call before each World::Step. O(level objects), no
  // allocation once the level's objects are listed.
  void Feed(engine::World& world);

 private:
  // Taps the policy's accept button while it shows, before the level has started; true while
  // that takes this frame's pointer.
  bool AnswerPolicy(engine::World& world);
  void Start(engine::World& world, glm::vec2 screen);
  void Steer(engine::World& world, glm::vec2 screen);

  bool steer_;
  int startFrames_ = 0;  // frames of the starting press so far
  bool held_ = false;
  double heldSince_ = 0.0;
  glm::vec2 pointer_{0.0f};
  std::optional<glm::vec2> accepting_;  // pressed on the accept button, released next frame
  bot::Autopilot autopilot_;
  bot::TrackSurvey survey_;
};

}  // namespace throng::app
