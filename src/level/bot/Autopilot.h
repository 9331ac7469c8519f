#pragma once
// The autopilot's decisions, kept apart from the world so they can be checked on their own:
// given where the crowd stands across the track and what lies ahead, where it should be, and
// where the pointer must go for the steering to take it there. Distances are along the track
// ("ahead" of the crowd's centre) and across it ("offset", + to the right), in world units.
#include <cstdint>
#include <span>
#include <vector>

#include "level/gates/TypePort.h"

namespace bot {

struct GateAhead {
  float ahead = 0.0f;
  float offset = 0.0f;  // of the gate's middle
  TypePort type = TypePort::Plus;
  int value = 0;
  float width = 0.0f;
};

// A colour gate; `colour` is an index the caller gives every distinct colour.
struct ColourGateAhead {
  float ahead = 0.0f;
  float offset = 0.0f;
  int colour = 0;
};

// A meeting the crowd cannot steer round (an enemy crowd, a boss): of the crowd's colour it
// brings `members` in, of another colour it costs that many.
struct Stake {
  float ahead = 0.0f;
  int colour = 0;
  int members = 0;
};

// A band across the track, between `near` and `far` ahead, that the crowd's members should keep
// out of (a trap, a figure of another colour: `cost` > 0) or run through (a figure that joins:
// `cost` < 0). `perMember`: `cost` is per member and scales with the part of the crowd's width
// that overlaps the band (a trap that kills every member it touches); otherwise any overlap
// costs `cost` once (a trap that kills one, a single figure).
struct Zone {
  float near = 0.0f;
  float far = 0.0f;
  float left = 0.0f;
  float right = 0.0f;
  float cost = 1.0f;
  bool perMember = false;
};

struct Situation {
  float crowdOffset = 0.0f;  // where the crowd's centre is across the track now
  float crowdRadius = 0.5f;  // how far its members reach sideways from the centre
  float limit = 2.5f;        // how far from the middle the steering lets the centre go
  int members = 0;
  int colour = 0;
  std::span<const GateAhead> gates;
  std::span<const ColourGateAhead> colourGates;
  std::span<const Stake> stakes;
  std::span<const Zone> zones;
};

// The members left after a crowd of `members` goes through a gate (as the gate computes it:
// truncating division, a multiplier or divisor of 0 leaves nobody, never below 0).
int64_t MembersAfterGate(int64_t members, TypePort type, int value);

struct AutopilotSettings {
  float lookAhead = 28.0f;  // nothing further ahead is considered
  float rowDepth = 3.0f;    // things this close behind the nearest one are decided together
  int samples = 49;         // candidate offsets tried across the track for a row of zones
};

class Autopilot {
 public:
  explicit Autopilot(AutopilotSettings settings = {}) : settings_(settings) {}

  // Where the crowd's centre should be across the track, within [-limit, limit]. The nearest
  // thing ahead decides, together with whatever lies within a row's depth behind it:
  // - gates: the gate that leaves most members when one adds some; when every gate takes
  //   members away, the gates are zones to keep out of (the least harmful when none can be);
  // - colour gates: the colour that gains most (joins minus fights) from the stakes up to the
  //   next colour gates;
  // - zones: the offset where the crowd's width costs least, the nearest to where it is on ties.
  // With nothing ahead, the middle. O(things ahead x samples).
  float TargetOffset(const Situation& situation) const;

  // The pointer x (pixels) that makes the steering ask for `target`: the steering moves the
  // crowd by `cache` units per screen width of pointer travel. `pointerX` is where the pointer
  // is now; `cache` of 0 (or a zero width) leaves it there.
  static float PointerXFor(float target, float crowdOffset, float pointerX, float cache, float screenWidth);

  // What running the crowd's centre at `offset` through `zone` costs.
  static float ZoneCost(const Zone& zone, float offset, float crowdRadius, int members);

 private:
  float GateTarget(const Situation& situation, float rowEnd) const;
  float ColourTarget(const Situation& situation, float rowEnd) const;
  float ZoneTarget(const Situation& situation, std::span<const Zone> zones, float rowEnd) const;

  AutopilotSettings settings_;
  mutable std::vector<Zone> gateZones_;  // scratch for gates that only take away
};

}  // namespace bot
