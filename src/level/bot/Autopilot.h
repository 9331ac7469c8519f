#pragma once
// The autopilot's decisions, kept apart from the world so they can be checked on their own:
// given where the crowd stands across the track and what lies ahead, where it should be, and
// where the pointer must go for the steering to take it there. Distances are along the track
// ("ahead" of the crowd) and across it ("offset", + to the right), in world units.
#include <cstdint>
#include <span>

#include "level/gates/TypePort.h"

namespace bot {

struct GateAhead {
  float ahead = 0.0f;
  float offset = 0.0f;
  TypePort type = TypePort::Plus;
  int value = 0;
};

struct SpotAhead {  // a trap to keep away from, or a figure the crowd can take in
  float ahead = 0.0f;
  float offset = 0.0f;
};

struct Situation {
  float crowdOffset = 0.0f;  // where the crowd is across the track now
  float limit = 2.5f;        // how far from the middle the steering lets it go
  int members = 0;
  std::span<const GateAhead> gates;
  std::span<const SpotAhead> traps;
  std::span<const SpotAhead> joinables;
};

// The members left after a crowd of `members` goes through a gate (as the gate computes it:
// truncating division, a multiplier or divisor of 0 leaves nobody, never below 0).
int64_t MembersAfterGate(int64_t members, TypePort type, int value);

struct AutopilotSettings {
  float trapLookAhead = 25.0f;  // traps further ahead are ignored
  float trapClearance = 2.2f;   // sideways gap kept from a trap's centre
  float gateLookAhead = 30.0f;  // gates further ahead are ignored
  float gateRow = 1.0f;         // gates this close together along the track form one choice
  float joinLookAhead = 30.0f;
};

class Autopilot {
 public:
  explicit Autopilot(AutopilotSettings settings = {}) : settings_(settings) {}

  // Where the crowd should be across the track, within [-limit, limit]. The nearest of the
  // next gate row and the next trap decides: a gate row sends the crowd to the gate that leaves
  // most members; a trap sends it to the side away from the trap. With neither, the nearest
  // joinable figure; with nothing, the middle. O(objects ahead).
  float TargetOffset(const Situation& situation) const;

  // The pointer x (pixels) that makes the steering ask for `target`: the steering moves the
  // crowd by `cache` units per screen width of pointer travel. `pointerX` is where the pointer
  // is now; `cache` of 0 (or a zero width) leaves it there.
  static float PointerXFor(float target, float crowdOffset, float pointerX, float cache, float screenWidth);

 private:
  float GateTarget(const Situation& situation, float nearest) const;
  float AwayFromTrap(const Situation& situation, const SpotAhead& trap) const;

  AutopilotSettings settings_;
};

}  // namespace bot
