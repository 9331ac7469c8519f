#include "app/BotPlayer.h"

#include <algorithm>
#include <string>

#include "app/WidgetTap.h"

#include "crowd/CrowedCtrl.h"
#include "crowd/Player.h"
#include "app/LevelInput.h"
#include "flow/GameMananger.h"

namespace throng::app {
namespace {

constexpr int kStartDragFrames = 4;    // the drag that starts the level
constexpr float kStartDragStep = 8.0f;  // pixels upwards per frame: no sideways steering
constexpr float kEdge = 0.08f;          // fraction of the width kept free at each side
constexpr float kShortestHold = 0.5f;   // seconds; shorter presses could read as swipes
constexpr float kMemberRadius = 0.25f;  // how far one figure reaches from its slot
constexpr float kFrame = 1.0f / 60.0f;   // assumed frame time before the first frame

}  // namespace

void BotPlayer::Feed(engine::World& world) {
  const glm::vec2 screen(world.screen().width, world.screen().height);
  if (AnswerPolicy(world)) return;
  if (!LevelTakesInput() || GameMananger::isOverGame) return;
  if (startFrames_ <= kStartDragFrames) {
    Start(world, screen);
    return;
  }
  if (steer_ && GameMananger::isPlayGame()) Steer(world, screen);
}

bool BotPlayer::AnswerPolicy(engine::World& world) {
  engine::InputQueue& queue = world.inputQueue();
  if (accepting_) {
    queue.PointerUp(*accepting_);
    accepting_.reset();
    return true;
  }
  if (GameMananger::isPlayGame() || GameMananger::isOverGame) return false;
  const std::optional<glm::vec2> accept = LocateTapTarget(world, std::string(kPolicyAccept));
  if (!accept) return false;
  if (held_) {  // a start begun under the dialog: lift, accept, then start again
    queue.PointerUp(pointer_);
    held_ = false;
    startFrames_ = 0;
    return true;
  }
  queue.PointerDown(*accept);
  accepting_ = accept;
  startFrames_ = 0;
  return true;
}

void BotPlayer::Start(engine::World& world, glm::vec2 screen) {
  engine::InputQueue& queue = world.inputQueue();
  if (startFrames_ == 0) {
    pointer_ = screen * 0.5f;
    queue.PointerDown(pointer_);
    held_ = true;
    heldSince_ = world.time().unscaledTime;
  } else {
    pointer_.y += kStartDragStep;
    queue.PointerMove(pointer_);
  }
  ++startFrames_;
}

void BotPlayer::Steer(engine::World& world, glm::vec2 screen) {
  engine::InputQueue& queue = world.inputQueue();
  const double now = world.time().unscaledTime;
  if (!held_) {  // lifted last frame to bring the finger back to the middle
    pointer_ = screen * 0.5f;
    queue.PointerDown(pointer_);
    held_ = true;
    heldSince_ = now;
    return;
  }
  const Player& steering = *Player::Ins;
  const engine::GameObject* holder = steering.playerHolder.get();
  if (!holder) return;
  CrowedCtrl& crowd = *CrowedCtrl::Ins;
  const int rings = static_cast<int>(crowd.allCircleMan.size());
  bot::Situation situation;
  survey_.Read(world, crowd, situation);
  situation.crowdOffset = holder->transform().localPosition().x;
  situation.limit = steering.Limit(rings);
  situation.crowdRadius = crowd.cRadius * static_cast<float>(std::max(rings - 1, 0)) + kMemberRadius;
  situation.members = crowd.GetAmountmanCurr();
  // A finger drags smoothly: each frame no further than the steering can follow in a frame
  // (travel it cannot follow at once is lost).
  const float gap = autopilot_.TargetOffset(situation) - situation.crowdOffset;
  const float frame = world.time().deltaTime > 0.0f ? world.time().deltaTime : kFrame;
  const float most = steering.speed * frame;
  const float step = std::clamp(gap, -most, most);
  const float x = bot::Autopilot::PointerXFor(situation.crowdOffset + step, situation.crowdOffset, pointer_.x,
                                              steering.cache, screen.x);
  if ((x < screen.x * kEdge || x > screen.x * (1.0f - kEdge)) && now - heldSince_ >= kShortestHold) {
    queue.PointerUp(pointer_);
    held_ = false;
    return;
  }
  pointer_.x = std::clamp(x, 0.0f, screen.x);
  queue.PointerMove(pointer_);
}

}  // namespace throng::app
