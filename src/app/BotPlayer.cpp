#include "app/BotPlayer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "crowd/CrowedCtrl.h"
#include "crowd/PathFollower.h"
#include "crowd/Player.h"
#include "flow/GameMananger.h"
#include "level/enemies/ManEnemySingle.h"
#include "level/gates/Item2Port.h"
#include "level/gates/PortX.h"
#include "level/traps/ObsHammer.h"
#include "level/traps/ObsHole.h"
#include "level/traps/ObsKnife.h"
#include "level/traps/ObsPath.h"
#include "level/traps/ObsThorns.h"
#include "level/traps/Thorn.h"

namespace throng::app {
namespace {

constexpr int kStartDragFrames = 4;    // the drag that starts the level
constexpr float kStartDragStep = 8.0f;  // pixels upwards per frame: no sideways steering
constexpr float kEdge = 0.08f;          // fraction of the width kept free at each side
constexpr float kShortestHold = 0.5f;   // seconds; shorter presses could read as swipes

bool IsTrap(const Obs& obs) {
  return dynamic_cast<const ObsHammer*>(&obs) || dynamic_cast<const ObsHole*>(&obs) ||
         dynamic_cast<const ObsKnife*>(&obs) || dynamic_cast<const ObsPath*>(&obs) ||
         dynamic_cast<const ObsThorns*>(&obs) || dynamic_cast<const Thorn*>(&obs);
}

bool Available(const Obs& obs) { return obs.activeObs && obs.gameObject().activeInHierarchy(); }

// Where `point` lies relative to the crowd on the track: distance ahead and sideways offset.
struct TrackFrame {
  const engine::SplinePath* path = nullptr;
  float travelled = 0.0f;
  bot::SpotAhead Locate(const glm::vec3& point) const {
    const float along = path->ClosestDistance(point);
    const glm::vec3 forward = path->DirectionAtDistance(along, engine::EndOfPathInstruction::Stop);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 base = path->PointAtDistance(along, engine::EndOfPathInstruction::Stop);
    return {along - travelled, glm::dot(point - base, right)};
  }
};

}  // namespace

void BotPlayer::Feed(engine::World& world) {
  const glm::vec2 screen(world.screen().width, world.screen().height);
  if (!CrowedCtrl::Ins || !Player::Ins || GameMananger::isOverGame) return;
  if (startFrames_ <= kStartDragFrames) {
    Start(world, screen);
    return;
  }
  if (steer_ && GameMananger::isPlayGame()) Steer(world, screen);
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

void BotPlayer::ReadTrack(engine::World& world) {
  gates_.clear();
  traps_.clear();
  joinables_.clear();
  const CrowedCtrl& crowd = *CrowedCtrl::Ins;
  const PathFollower* follower = crowd.pathFollower.get();
  if (!follower || !follower->path) return;
  const TrackFrame frame{follower->path.get(), follower->distanceTravelled};
  for (PortX* gate : world.FindObjectsOfType<PortX>()) {
    if (!Available(*gate)) continue;
    if (const Item2Port* pair = gate->rootPort.get(); pair && !pair->activeObs) continue;
    const bot::SpotAhead at = frame.Locate(gate->transform().position());
    gates_.push_back({at.ahead, at.offset, gate->typePort, gate->value});
  }
  for (Obs* obs : world.FindObjectsOfType<Obs>())
    if (Available(*obs) && IsTrap(*obs)) traps_.push_back(frame.Locate(obs->transform().position()));
  for (ManEnemySingle* figure : world.FindObjectsOfType<ManEnemySingle>())
    if (Available(*figure) && glm::distance(figure->colorMan, crowd.colorCrowned) < 1e-3f)
      joinables_.push_back(frame.Locate(figure->transform().position()));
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
  ReadTrack(world);
  const Player& steering = *Player::Ins;
  const engine::GameObject* holder = steering.playerHolder.get();
  if (!holder) return;
  bot::Situation situation;
  situation.crowdOffset = holder->transform().localPosition().x;
  situation.limit = steering.Limit(static_cast<int>(CrowedCtrl::Ins->allCircleMan.size()));
  situation.members = CrowedCtrl::Ins->GetAmountmanCurr();
  situation.gates = gates_;
  situation.traps = traps_;
  situation.joinables = joinables_;
  const float target = autopilot_.TargetOffset(situation);
  const float x = bot::Autopilot::PointerXFor(target, situation.crowdOffset, pointer_.x, steering.cache, screen.x);
  if ((x < screen.x * kEdge || x > screen.x * (1.0f - kEdge)) && now - heldSince_ >= kShortestHold) {
    queue.PointerUp(pointer_);
    held_ = false;
    return;
  }
  pointer_.x = std::clamp(x, 0.0f, screen.x);
  queue.PointerMove(pointer_);
}

}  // namespace throng::app
