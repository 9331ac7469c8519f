#pragma once
// Traps built in code with their look, motion and trigger. Each function creates its objects in
// the active scene as a root placed at `pose` and returns the trap. Cost: a handful of objects
// each (a bed of thorns: one per thorn).
//
// Looks: a saw is an upright grey blade facing the crowd, with teeth and a vermillion hub,
// half sunk into the track, spinning; a rolling block a striped orange log rolling on its
// axis; a spinner a vermillion bar turning about a post; a hammer a heavy head swinging under a
// gallows; a knife a steel blade that drops from above; thorns a dark plate of grey spikes; a
// hole a dark disc with a rim; the sorting obstacle has no look (an invisible trigger).
#include <vector>

#include <glm/vec3.hpp>

#include "level/Obs.h"
#include "level/build/Pose.h"
#include "platform/path/EndOfPathInstruction.h"
#include "platform/scene/Transform.h"

class ObsActiveInDistance;
class ObsHammer;
class ObsHole;
class ObsKnife;
class ObsPath;
class ObsRollBlock;
class ObsSawPath;
class ObsSortMan;
class ObsThorns;
class Thorn;

// How a path trap spins and travels. `path` lists control points relative to the trap's pose
// (in its own frame: +x to the track's right, +z along the track); empty means no path.
struct PathMotion {
  std::vector<glm::vec3> path;
  bool closed = false;
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;
  float speed = 5.0f;
  glm::vec3 rotation{0.0f};  // degrees per second about x, y, z
  engine::Space space = engine::Space::Self;
};

struct SawSettings {
  PathMotion motion{{}, false, engine::EndOfPathInstruction::Loop, 5.0f, {0.0f, 0.0f, 360.0f}};
  float radius = 0.8f;
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct RollBlockSettings {
  PathMotion motion{{}, false, engine::EndOfPathInstruction::Loop, 5.0f, {-240.0f, 0.0f, 0.0f}};
  float radius = 0.6f;
  float length = 3.0f;  // across the track
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct SpinnerSettings {
  PathMotion motion{{}, false, engine::EndOfPathInstruction::Loop, 5.0f, {0.0f, 120.0f, 0.0f}};
  float length = 5.0f;  // of the bar
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

// A path trap that waits for the crowd; it looks like a saw, a rolling block or a spinner.
struct ActiveInDistanceSettings {
  enum class Look { Saw, RollBlock, Spinner };
  Look look = Look::Saw;
  PathMotion motion{{}, false, engine::EndOfPathInstruction::Loop, 5.0f, {0.0f, 0.0f, 360.0f}};
  float size = 0.8f;          // saw radius, block radius or bar length
  glm::vec3 mark{0.0f};       // world position of the mark the crowd must reach
  float delay = 0.0f;         // seconds once the crowd is there
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct HammerSettings {
  float height = 3.5f;        // of the pivot above the track
  float amplitude = 60.0f;    // degrees either side
  float period = 1.6f;        // seconds per full swing, there and back
  float phase = 0.0f;         // 0..1 into the swing at the start
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct KnifeSettings {
  float delay = 0.2f;   // seconds before it starts chopping
  float period = 1.2f;  // seconds per chop
  float width = 2.0f;   // of the blade, across the track
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct ThornsSettings {
  float width = 3.0f;
  float depth = 2.0f;
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct ThornSettings {
  float radius = 0.25f;
  float height = 0.7f;
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct HoleSettings {
  float radius = 1.2f;
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

struct SortManSettings {
  float width = 8.0f;
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::OneActive;
};

ObsSawPath* BuildSaw(const SawSettings& settings, const Pose& pose);
ObsRollBlock* BuildRollBlock(const RollBlockSettings& settings, const Pose& pose);
ObsPath* BuildSpinner(const SpinnerSettings& settings, const Pose& pose);
ObsActiveInDistance* BuildActiveInDistance(const ActiveInDistanceSettings& settings, const Pose& pose);
ObsHammer* BuildHammer(const HammerSettings& settings, const Pose& pose);
ObsKnife* BuildKnife(const KnifeSettings& settings, const Pose& pose);
ObsThorns* BuildThorns(const ThornsSettings& settings, const Pose& pose);
Thorn* BuildThorn(const ThornSettings& settings, const Pose& pose);
ObsHole* BuildHole(const HoleSettings& settings, const Pose& pose);
ObsSortMan* BuildSortMan(const SortManSettings& settings, const Pose& pose);
