#include "platform/nav/NavigationSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/core/RoomAhead.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Steering.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
// Pairs are collected a little beyond touching distance, so that discs pushed together by the
// solver passes of the same step still meet.
constexpr float kReachMargin = 1.25f;
// At most this many pairs are kept per agent with the agents after it in bucket order. Discs
// that do not overlap have far fewer neighbours within reach (about a dozen); only a heap of
// agents on one spot reaches it, and the cap keeps such a heap linear in time and memory (it
// spreads over a few more steps instead).
constexpr int kMaxPairsPerAgent = 24;
// Pair buffers up to this size are always kept.
constexpr size_t kKeptPairs = 1u << 16;
// Below this ground speed an agent keeps its facing (idle jostling does not spin it).
constexpr float kTurnMinSpeed = 0.1f;
// How much faster than it actually moved an agent held back by others or by an edge keeps
// pressing, in its radii per second. Pressing harder centres a pair that wants one point better;
// pressing less keeps a large heap that wants one point calm (a heap pressing at full speed
// churns, since the solver passes cannot undo that much overlap in one step).
constexpr float kPressSpeedPerRadius = 2.0f;
constexpr float kTwoPi = 6.28318530718f;

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The direction that parts agents a and b standing on the same spot (spawned together): it
// differs from pair to pair, so a heap of them spreads out instead of moving as one. Kept out
// of line: it is rarely needed, and the solver's loop stays lean without it.
[[gnu::noinline]] glm::vec2 PartingDirection(int a, int b) {
  const float turn = std::fmod(static_cast<float>(a) * 0.618034f + static_cast<float>(b) * 0.414214f, 1.0f);
  return {std::cos(turn * kTwoPi), std::sin(turn * kTwoPi)};
}

// Pushes agents a and b (slots in bucket order) apart, half each, until their centres are
// `minimum` apart; agents already that far apart are left alone.
inline void PushApart(int a, glm::vec2& positionA, int b, glm::vec2& positionB, float minimum) {
  const glm::vec2 d = positionB - positionA;
  const float distanceSquared = glm::dot(d, d);
  if (distanceSquared >= minimum * minimum) return;
  const float distance = std::sqrt(distanceSquared);
  const glm::vec2 normal = distance > 1e-6f ? d / distance : PartingDirection(a, b);
  const glm::vec2 push = normal * ((minimum - distance) * 0.5f);
  positionA -= push;
  positionB += push;
}
}  // namespace

// --- Settings --------------------------------------------------------------------------------

bool NavigationSystem::SetWalkableArea(WalkableArea area) {
  if (!area.valid()) {
    Debug::LogError("NavigationSystem: an invalid walkable area was refused; the previous area stays");
    return false;
  }
  area_ = std::move(area);
  for (Link& link : links_) link.areaHint = -1;
  return true;
}

void NavigationSystem::SetSolverIterations(int iterations) {
  if (iterations < 1 || iterations > 16) {
    Debug::LogError("NavigationSystem: " + std::to_string(iterations) +
                    " solver iterations refused, the range is 1..16; it stays " + std::to_string(iterations_));
    return;
  }
  iterations_ = iterations;
}

// --- Agents ----------------------------------------------------------------------------------

int NavigationSystem::Register(NavAgent& agent) {
  world_ = &agent.world();
  Transform& transform = agent.transform();
  const glm::vec3 world = transform.position();
  const int slot = static_cast<int>(motion_.size());
  motion_.push_back(
      Motion{{world.x, world.z}, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), 0, 0, 0, 0, 0});
  links_.push_back(Link{&agent, &transform, transform.parent(), transform.localPosition(), world.y, 0.0f, -1});
  ApplySettings(slot, agent.settings());
  ApplyDestination(slot, agent.hasDestination() ? &agent.destination() : nullptr);
  ApplyStopped(slot, agent.isStopped());
  return slot;
}

void NavigationSystem::MakeRoomFor(int agents) {
  if (agents <= 0) return;
  const size_t more = static_cast<size_t>(agents);
  MakeRoom(motion_, more);
  MakeRoom(links_, more);
  const size_t all = motion_.size() + more;
  for (auto* list : {&solved_, &start_, &ordered_}) MakeRoomUpTo(*list, all);
  for (auto* list : {&solveRadius_, &orderedRadius_}) MakeRoomUpTo(*list, all);
  MakeRoomUpTo(stepping_, all);
}

void NavigationSystem::Unregister(int slot) {
  const int last = static_cast<int>(motion_.size()) - 1;
  if (slot < 0 || slot > last) return;
  if (slot != last) {
    motion_[slot] = motion_[last];
    links_[slot] = links_[last];
    links_[slot].agent->slot_ = slot;
  }
  motion_.pop_back();
  links_.pop_back();
}

void NavigationSystem::ApplySettings(int slot, const NavAgentSettings& settings) {
  Motion& m = motion_[slot];
  m.speed = settings.speed;
  m.acceleration = settings.acceleration;
  m.radius = settings.radius;
  m.stoppingDistance = settings.stoppingDistance;
  links_[slot].angularSpeed = glm::radians(settings.angularSpeed);
}

void NavigationSystem::ApplyStopped(int slot, bool stopped) {
  if (stopped)
    motion_[slot].flags |= kStopped;
  else
    motion_[slot].flags &= ~kStopped;
}

void NavigationSystem::Place(int slot, const glm::vec3& world) {
  Motion& m = motion_[slot];
  Link& link = links_[slot];
  m.position = {world.x, world.z};
  m.velocity = glm::vec2(0.0f);
  m.moved = glm::vec2(0.0f);
  link.writtenParent = link.transform->parent();
  link.writtenLocal = link.transform->localPosition();
  link.height = world.y;
  link.areaHint = -1;
}

// --- The step --------------------------------------------------------------------------------

void NavigationSystem::Step() {
  if (!world_ || motion_.empty()) return;
  Simulate(world_->time().deltaTime);
}

void NavigationSystem::Simulate(float dt) {
  if (motion_.empty()) return;
  if (!std::isfinite(dt)) dt = 0.0f;
  // Each agent is steered as soon as it is read, and its move committed just before it is
  // placed: two sweeps over the agents' memory instead of four (an agent's steering and commit
  // read only its own state, so the result is the same as whole passes one after another).
  ReadPlacementsAndSteer(dt);
  if (dt > 0.0f) {
    FindClosePairs();
    SeparateAndConfine();
  }
  CommitMovesAndWritePlacements(dt);
}

void NavigationSystem::ParentFrame::Use(const Transform* newParent) {
  // Placing an agent never moves its own parent, so the frame stays right for a run of agents
  // that share one; it is re-read whenever the parent changes.
  if (cached && parent == newParent) return;
  parent = newParent;
  cached = true;
  hasInverse = false;
  if (parent) {
    toWorld = parent->localToWorldMatrix();
    rotation = parent->rotation();
  }
}

// Reading and steering are inline in the sweep that does both for every agent.
[[gnu::always_inline]] inline bool NavigationSystem::ReadPlacement(int slot, ParentFrame& frame) {
  Link& link = links_[slot];
  Motion& m = motion_[slot];
  // Read through the transform, which the step reads anyway: the agent itself stays untouched.
  const Transform& transform = *link.transform;
  if (transform.gameObject().isDestroying()) return false;  // gone at the end of this frame
  frame.Use(transform.parent());
  const glm::vec3 local = transform.localPosition();
  const glm::vec3 world = frame.ToWorld(local);
  if (transform.parent() != link.writtenParent || local != link.writtenLocal) {
    // Code placed the object since the last step: carry on from its new place.
    m.position = {world.x, world.z};
    link.areaHint = -1;
  }
  link.height = world.y;
  if (!Finite(m.position) || !std::isfinite(link.height)) {
    ReportSkipped(slot, "its object's position is not finite");
    return false;
  }
  m.flags &= ~kReported;
  return true;
}

void NavigationSystem::ReportSkipped(int slot, const char* why) {
  Motion& m = motion_[slot];
  if (m.flags & kReported) return;
  m.flags |= kReported;
  Debug::LogError("NavAgent on '" + links_[slot].agent->gameObject().name() + "': " + why +
                  "; the agent is skipped until it is");
}

[[gnu::always_inline]] inline void NavigationSystem::Steer(int k, int slot, float dt) {
  Motion& m = motion_[slot];
  glm::vec2 desired(0.0f);
  if ((m.flags & kHasDestination) && !(m.flags & kStopped)) {
    glm::vec2 goalVelocity(0.0f);
    if (m.flags & kTracked) {
      goalVelocity = (m.destination - m.previousDestination) / dt;
      // Faster than the agent can go: a new goal, not one to keep pace with.
      if (glm::dot(goalVelocity, goalVelocity) > m.speed * m.speed) goalVelocity = glm::vec2(0.0f);
    }
    desired =
        ArriveVelocity(m.destination - m.position, goalVelocity, m.speed, m.acceleration, m.stoppingDistance, dt);
  }
  if (m.flags & kHasDestination) {
    m.previousDestination = m.destination;
    m.flags |= kTracked;
  }
  // It walks on from the velocity it actually had, plus a little pressure where it was held.
  const glm::vec2 base = m.moved + ClampLength(m.velocity - m.moved, kPressSpeedPerRadius * m.radius);
  m.velocity = ClampLength(Accelerate(base, desired, m.acceleration * dt), m.speed);
  start_[k] = m.position;
  solved_[k] = m.position + m.velocity * dt;
  solveRadius_[k] = m.radius;
}

void NavigationSystem::ReadPlacementsAndSteer(float dt) {
  stepping_.clear();
  const size_t agents = motion_.size();
  solved_.resize(agents);
  start_.resize(agents);
  solveRadius_.resize(agents);
  ParentFrame frame;
  const int count = static_cast<int>(agents);
  if (dt > 0.0f) {
    for (int slot = 0; slot < count; ++slot) {
      if (!ReadPlacement(slot, frame)) continue;
      Steer(static_cast<int>(stepping_.size()), slot, dt);
      stepping_.push_back(slot);
    }
  } else {
    for (int slot = 0; slot < count; ++slot)
      if (ReadPlacement(slot, frame)) stepping_.push_back(slot);
  }
  const size_t stepping = stepping_.size();
  solved_.resize(stepping);
  start_.resize(stepping);
  solveRadius_.resize(stepping);
}

void NavigationSystem::FindClosePairs() {
  const int count = static_cast<int>(stepping_.size());
  pairCount_ = 0;
  ordered_.resize(count);
  orderedRadius_.resize(count);
  const float* radius = solveRadius_.data();
  float largestRadius = 0.0f;
  for (int k = 0; k < count; ++k) largestRadius = std::max(largestRadius, radius[k]);
  if (count < 2 || largestRadius <= 0.0f) return;
  grid_.Build(solved_.data(), count, 2.0f * largestRadius * kReachMargin);
  const int* order = grid_.bucketOrder();
  std::copy(grid_.pointsInBucketOrder(), grid_.pointsInBucketOrder() + count, ordered_.begin());
  for (int s = 0; s < count; ++s) orderedRadius_[s] = radius[order[s]];

  const glm::vec2* ordered = ordered_.data();
  const float* orderedRadius = orderedRadius_.data();
  int found = 0;
  for (int a = 0; a < count; ++a) {
    ReservePairs(static_cast<size_t>(found + kMaxPairsPerAgent));
    // Every candidate is written to the next free place and kept by counting it: whether a
    // candidate is close is hard to foresee, so the loop does not branch on it.
    Pair* next = pairs_.data() + found;
    const glm::vec2 pa = ordered[a];
    const float ra = orderedRadius[a];
    int kept = 0;
    grid_.ForEachNearPointAfter(a, [&](int b, glm::vec2 pb) {
      const glm::vec2 d = pb - pa;
      const float minimum = ra + orderedRadius[b];
      const float reach = minimum * kReachMargin;
      next[kept] = {a, b, minimum};
      kept += glm::dot(d, d) < reach * reach ? 1 : 0;
      return kept < kMaxPairsPerAgent;
    });
    found += kept;
  }
  pairCount_ = found;
  KeepPairBufferSmall();
}

void NavigationSystem::ReservePairs(size_t room) {
  // Twice the room asked for, so a crowd whose pair count wanders a little grows it once.
  if (pairs_.size() < room) pairs_.resize(std::bit_ceil(2 * room));
}

void NavigationSystem::KeepPairBufferSmall() {
  // A step that found far fewer pairs than the buffer holds (a heap has spread out) gives the
  // memory back; steady crowds keep their buffer and allocate nothing.
  const size_t found = static_cast<size_t>(pairCount_);
  if (pairs_.size() > kKeptPairs && pairs_.size() > 4 * (found + kMaxPairsPerAgent)) {
    std::vector<Pair> smaller(std::max(kKeptPairs, std::bit_ceil(2 * (found + kMaxPairsPerAgent))));
    std::copy(pairs_.begin(), pairs_.begin() + pairCount_, smaller.begin());
    pairs_.swap(smaller);
  }
}

void NavigationSystem::SeparateAndConfine() {
  const WalkableArea::Kind kind = area_.kind();
  if (pairCount_ == 0) {
    if (kind != WalkableArea::Kind::Everywhere) ConfineInSteppingOrder();
    return;
  }
  if (kind == WalkableArea::Kind::Rectangle) FindBoxBounds();
  const bool hinted = kind == WalkableArea::Kind::Ribbon;
  if (hinted) GatherAreaHints();
  for (int pass = 0; pass < iterations_; ++pass) {
    PushPairsApart();
    switch (kind) {
      case WalkableArea::Kind::Everywhere:
        break;
      case WalkableArea::Kind::Rectangle:
        ClampToBoxBounds();
        break;
      default:
        ClampToArea();
        break;
    }
  }
  if (hinted) ScatterAreaHints();
  ScatterSolved();
}

void NavigationSystem::PushPairsApart() {
  glm::vec2* ordered = ordered_.data();
  for (const Pair& pair : std::span(pairs_.data(), pairCount_)) PushApart(pair.a, ordered[pair.a], pair.b, ordered[pair.b], pair.minimum);
}

void NavigationSystem::ClampToBoxBounds() {
  // Coordinate by coordinate, so the loop runs on whole registers of them.
  float* value = glm::value_ptr(ordered_[0]);
  const float* low = glm::value_ptr(orderedLow_[0]);
  const float* high = glm::value_ptr(orderedHigh_[0]);
  const int coordinates = 2 * static_cast<int>(ordered_.size());
  for (int i = 0; i < coordinates; ++i) value[i] = glm::clamp(value[i], low[i], high[i]);
}

void NavigationSystem::ClampToArea() {
  const int count = static_cast<int>(ordered_.size());
  if (area_.kind() == WalkableArea::Kind::Ribbon) {
    for (int s = 0; s < count; ++s) ordered_[s] = area_.Clamp(ordered_[s], orderedRadius_[s], orderedHint_[s]);
    return;
  }
  area_.ClampAll(std::span(ordered_.data(), count), std::span(orderedRadius_.data(), count));
}

void NavigationSystem::ConfineInSteppingOrder() {
  // No pairs this step: the agents are still in stepping order.
  const int count = static_cast<int>(stepping_.size());
  if (area_.kind() != WalkableArea::Kind::Ribbon) {
    area_.ClampAll(std::span(solved_.data(), count), std::span(solveRadius_.data(), count));
    return;
  }
  for (int k = 0; k < count; ++k)
    solved_[k] = area_.Clamp(solved_[k], solveRadius_[k], links_[stepping_[k]].areaHint);
}

void NavigationSystem::FindBoxBounds() {
  const WalkableArea::Box& box = area_.box();
  const int count = static_cast<int>(stepping_.size());
  orderedLow_.resize(count);
  orderedHigh_.resize(count);
  for (int s = 0; s < count; ++s) {
    orderedLow_[s] = box.Low(orderedRadius_[s]);
    orderedHigh_[s] = box.High(orderedRadius_[s]);
  }
}

void NavigationSystem::GatherAreaHints() {
  const int* order = grid_.bucketOrder();
  const int count = static_cast<int>(stepping_.size());
  orderedHint_.resize(count);
  for (int s = 0; s < count; ++s) orderedHint_[s] = links_[stepping_[order[s]]].areaHint;
}

void NavigationSystem::ScatterAreaHints() {
  const int* order = grid_.bucketOrder();
  const int count = static_cast<int>(stepping_.size());
  for (int s = 0; s < count; ++s) links_[stepping_[order[s]]].areaHint = orderedHint_[s];
}

void NavigationSystem::ScatterSolved() {
  const int* order = grid_.bucketOrder();
  const int count = static_cast<int>(stepping_.size());
  for (int s = 0; s < count; ++s) solved_[order[s]] = ordered_[s];
}

void NavigationSystem::CommitMovesAndWritePlacements(float dt) {
  ParentFrame frame;
  const int count = static_cast<int>(stepping_.size());
  if (!(dt > 0.0f)) {
    for (int slot : stepping_) WritePlacement(slot, dt, frame);
    return;
  }
  for (int k = 0; k < count; ++k) {
    const int slot = stepping_[k];
    Motion& m = motion_[slot];
    m.moved = ClampLength((solved_[k] - start_[k]) / dt, m.speed);
    m.position = solved_[k];
    WritePlacement(slot, dt, frame);
  }
}

void NavigationSystem::WritePlacement(int slot, float dt, ParentFrame& frame) {
  Link& link = links_[slot];
  const Motion& m = motion_[slot];
  Transform& transform = *link.transform;
  frame.Use(transform.parent());
  const glm::vec3 local = frame.ToLocal({m.position.x, link.height, m.position.y});

  bool turned = false;
  glm::quat localRotation = transform.localRotation();
  if (dt > 0.0f && link.angularSpeed > 0.0f && glm::dot(m.moved, m.moved) > kTurnMinSpeed * kTurnMinSpeed) {
    const glm::quat worldRotation = frame.parent ? frame.rotation * localRotation : localRotation;
    const glm::vec3 forward = worldRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const float turn = TurnAngle({forward.x, forward.z}, m.moved, link.angularSpeed * dt);
    if (turn != 0.0f) {
      const glm::quat turnedWorld = glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * worldRotation;
      localRotation = frame.parent ? glm::inverse(frame.rotation) * turnedWorld : turnedWorld;
      turned = true;
    }
  }
  if (turned)
    transform.SetLocalPositionAndRotation(local, localRotation);
  else if (local != transform.localPosition())
    transform.SetLocalPosition(local);

  link.writtenParent = transform.parent();
  link.writtenLocal = transform.localPosition();
}

}  // namespace engine
