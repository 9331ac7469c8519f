#include "level/bot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bot {

int64_t MembersAfterGate(int64_t members, TypePort type, int value) {
  switch (type) {
    case TypePort::Plus: return std::max<int64_t>(0, members + value);
    case TypePort::Apart: return std::max<int64_t>(0, members - value);
    case TypePort::Multi: return std::max<int64_t>(0, members * value);
    case TypePort::Divide: return value == 0 ? 0 : std::max<int64_t>(0, members / value);
  }
  return members;
}

namespace {

template <typename T>
const T* Nearest(std::span<const T> items, float lookAhead) {
  const T* best = nullptr;
  for (const T& item : items)
    if (item.ahead >= 0.0f && item.ahead <= lookAhead && (!best || item.ahead < best->ahead)) best = &item;
  return best;
}

}  // namespace

float Autopilot::GateTarget(const Situation& situation, float nearest) const {
  const GateAhead* best = nullptr;
  int64_t bestMembers = -1;
  for (const GateAhead& gate : situation.gates) {
    if (gate.ahead < 0.0f || gate.ahead > nearest + settings_.gateRow) continue;
    const int64_t after = MembersAfterGate(situation.members, gate.type, gate.value);
    // Equal outcomes: the gate nearer to where the crowd already is.
    if (after > bestMembers ||
        (after == bestMembers && std::abs(gate.offset - situation.crowdOffset) <
                                     std::abs(best->offset - situation.crowdOffset))) {
      best = &gate;
      bestMembers = after;
    }
  }
  return best ? best->offset : situation.crowdOffset;
}

float Autopilot::AwayFromTrap(const Situation& situation, const SpotAhead& trap) const {
  const float gap = situation.crowdOffset - trap.offset;
  if (std::abs(gap) >= settings_.trapClearance) return situation.crowdOffset;
  const float right = trap.offset + settings_.trapClearance;
  const float left = trap.offset - settings_.trapClearance;
  const bool rightFits = right <= situation.limit;
  const bool leftFits = left >= -situation.limit;
  if (rightFits && (!leftFits || gap >= 0.0f)) return right;
  if (leftFits) return left;
  // Neither side clears the trap: the edge furthest from it.
  return trap.offset >= 0.0f ? -situation.limit : situation.limit;
}

float Autopilot::TargetOffset(const Situation& situation) const {
  const GateAhead* gate = Nearest(situation.gates, settings_.gateLookAhead);
  const SpotAhead* trap = Nearest(situation.traps, settings_.trapLookAhead);
  float target = 0.0f;
  if (trap && (!gate || trap->ahead <= gate->ahead)) {
    target = AwayFromTrap(situation, *trap);
  } else if (gate) {
    target = GateTarget(situation, gate->ahead);
  } else if (const SpotAhead* join = Nearest(situation.joinables, settings_.joinLookAhead)) {
    target = join->offset;
  }
  return std::clamp(target, -situation.limit, situation.limit);
}

float Autopilot::PointerXFor(float target, float crowdOffset, float pointerX, float cache, float screenWidth) {
  if (cache <= 0.0f || screenWidth <= 0.0f) return pointerX;
  return pointerX + (target - crowdOffset) / cache * screenWidth;
}

}  // namespace bot
