/*
 * Turns a snapshot of the track ahead into a sideways target for the crowd. TargetOffset finds the
 * nearest gate, colour gate or zone and lets that kind alone choose, by handing the row to
 * GateTarget, ColourTarget or ZoneTarget. All three score candidate offsets through Best, and
 * GateTarget falls back on ZoneTarget when no gate adds members. PointerXFor then converts the
 * target into pointer travel.
 */
#include "level/bot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bot {

// With 10 members, Apart 15 gives 0 and Divide 3 gives 3. A divisor of 0 is caught before the
// division, and the arithmetic is done in 64 bits so that a large multiplier does not overflow an
// int.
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

constexpr float kNone = std::numeric_limits<float>::infinity();

// Both ends of the range count; the result is infinity when nothing lies inside it.
template <typename T>
float NearestAhead(std::span<const T> items, float lookAhead) {
  float nearest = kNone;
  for (const T& item : items)
    if (item.ahead >= 0.0f && item.ahead <= lookAhead) nearest = std::min(nearest, item.ahead);
  return nearest;
}

// A zone the crowd is already inside counts as distance 0: near -2 and far 3 gives 0, so it keeps
// deciding until its far edge is behind.
float NearestZone(std::span<const Zone> zones, float lookAhead) {
  float nearest = kNone;
  for (const Zone& zone : zones)
    if (zone.far >= 0.0f && zone.near <= lookAhead) nearest = std::min(nearest, std::max(zone.near, 0.0f));
  return nearest;
}

// Among candidates scored `value` (higher is better), the one nearest `from` on equal scores.
struct Best {
  // The value starts at minus infinity, so the first finite offer is taken whatever its score, and
  // the preset offset matters only when nothing is offered.
  float from;
  float offset = 0.0f;
  float value = -kNone;
  void Offer(float candidate, float candidateValue) {
    constexpr float kEqual = 1e-4f;
    if (candidateValue > value + kEqual ||
        (candidateValue > value - kEqual && std::abs(candidate - from) < std::abs(offset - from))) {
      offset = candidate;
      value = candidateValue;
    }
  }
};

}  // namespace

float Autopilot::ZoneCost(const Zone& zone, float offset, float crowdRadius, int members) {
  // The floor keeps the division by the crowd's width below from being a division by zero.
  const float reach = std::max(crowdRadius, 0.05f);
  if (offset + reach < zone.left || offset - reach > zone.right) return 0.0f;
  if (!zone.perMember) return zone.cost;
  // For a crowd at 0 with reach 1 and a band from 0.5 to 3, the overlap is 0.5 of a width of 2, a
  // quarter; with 8 members and cost 1 that is 2.
  const float overlap = std::min(offset + reach, zone.right) - std::max(offset - reach, zone.left);
  return zone.cost * static_cast<float>(members) * std::min(1.0f, overlap / (2.0f * reach));
}

float Autopilot::GateTarget(const Situation& situation, float rowEnd) const {
  Best best{situation.crowdOffset, situation.crowdOffset};
  for (const GateAhead& gate : situation.gates)
    if (gate.ahead >= 0.0f && gate.ahead <= rowEnd)
      best.Offer(gate.offset, static_cast<float>(MembersAfterGate(situation.members, gate.type, gate.value)));
  // Strictly more members are required. If the best gate merely keeps the number, the gates are
  // treated as zones below, where a gate without loss costs nothing.
  if (best.value > static_cast<float>(situation.members)) return best.offset;
  gateZones_.clear();
  for (const GateAhead& gate : situation.gates) {
    if (gate.ahead < 0.0f || gate.ahead > rowEnd) continue;
    // The loss is a flat cost for the gate's whole width: from 20 members, Apart 5 costs 5 and
    // Divide 2 costs 10, so if one must be hit the first is cheaper.
    const float loss = static_cast<float>(situation.members - MembersAfterGate(situation.members, gate.type, gate.value));
    const float half = gate.width * 0.5f;
    gateZones_.push_back({gate.ahead, gate.ahead, gate.offset - half, gate.offset + half, loss, false});
  }
  return ZoneTarget(situation, gateZones_, kNone);
}

float Autopilot::ColourTarget(const Situation& situation, float rowEnd) const {
  float nextRow = kNone;
  // Stakes beyond the next row are left out, since the crowd can change colour again there.
  for (const ColourGateAhead& gate : situation.colourGates)
    if (gate.ahead > rowEnd) nextRow = std::min(nextRow, gate.ahead);
  Best best{situation.crowdOffset, situation.crowdOffset};
  for (const ColourGateAhead& gate : situation.colourGates) {
    if (gate.ahead < 0.0f || gate.ahead > rowEnd) continue;
    float gain = 0.0f;
    // With stakes of 10 in red and 4 in blue before the next row, a red gate scores 6 and a blue
    // one -6.
    for (const Stake& stake : situation.stakes)
      if (stake.ahead > gate.ahead && stake.ahead < nextRow)
        gain += static_cast<float>(stake.colour == gate.colour ? stake.members : -stake.members);
    best.Offer(gate.offset, gain);
  }
  return best.offset;
}

float Autopilot::ZoneTarget(const Situation& situation, std::span<const Zone> zones, float rowEnd) const {
  const float limit = std::max(situation.limit, 0.0f);
  Best best{situation.crowdOffset};
  auto offer = [&](float candidate) {
    float cost = 0.0f;
    for (const Zone& zone : zones)
      if (zone.far >= 0.0f && zone.near <= rowEnd)
        cost += ZoneCost(zone, candidate, situation.crowdRadius, situation.members);
    // Best looks for the highest value, so the cost is negated.
    best.Offer(candidate, -cost);
  };
  // The present offset is offered too, since it may fall between samples; on equal cost the crowd
  // then stays where it is.
  offer(std::clamp(situation.crowdOffset, -limit, limit));
  // At least two samples keep the divisor below from being zero. With limit 2.5 and 49 samples the
  // candidates lie about 0.1 apart, both ends included.
  const int samples = std::max(settings_.samples, 2);
  for (int i = 0; i < samples; ++i) offer(-limit + 2.0f * limit * static_cast<float>(i) / static_cast<float>(samples - 1));
  return best.offset;
}

float Autopilot::TargetOffset(const Situation& situation) const {
  const float gate = NearestAhead(situation.gates, settings_.lookAhead);
  const float colour = NearestAhead(situation.colourGates, settings_.lookAhead);
  const float zone = NearestZone(situation.zones, settings_.lookAhead);
  const float nearest = std::min({gate, colour, zone});
  float target = 0.0f;
  // Must be tested first: with nothing ahead all three distances are infinite and would compare
  // equal to the zone branch. On exact ties zones go before gates, and gates before colour gates.
  if (nearest == kNone) {
    target = 0.0f;
  } else if (nearest == zone) {
    target = ZoneTarget(situation, situation.zones, zone + settings_.rowDepth);
  } else if (nearest == gate) {
    target = GateTarget(situation, gate + settings_.rowDepth);
  } else {
    target = ColourTarget(situation, colour + settings_.rowDepth);
  }
  return std::clamp(target, -situation.limit, situation.limit);
}

float Autopilot::PointerXFor(float target, float crowdOffset, float pointerX, float cache, float screenWidth) {
  if (cache <= 0.0f || screenWidth <= 0.0f) return pointerX;
  // With a cache of 5 units per screen and a width of 1000 pixels, moving the crowd 1 unit right
  // asks for 200 pixels more.
  return pointerX + (target - crowdOffset) / cache * screenWidth;
}

}  // namespace bot
