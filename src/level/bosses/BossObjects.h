#pragma once
// The bosses and stairs, built in code with their look. Each function creates its object in the
// active scene as a root at `pose` (facing along the track) and returns the level object; its
// creation step runs on the next frame's Start. Cost: a handful of objects each.
//
// Looks: a boss is a big stick-man in its colour facing the crowd, on a disc of that colour,
// with its health above its head; the final boss is bigger still, with a gold crown, and a
// burst of gold shards (its victory effect) hidden until the giant wins. Stairs are a flight
// of boxes rising across the track.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "level/Obs.h"
#include "level/build/Pose.h"

class ObsBoss;
class ObsBossFinal;
class StairJump;

struct BossSettings {
  int health = 10;
  glm::vec4 colorBoss{0.80f, 0.47f, 0.65f, 1.0f};
  float radiuDistance = 3.0f;
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::AllawaysActive;
};

struct FinalBossSettings {
  int health = 10;
  glm::vec4 colorBoss{0.80f, 0.47f, 0.65f, 1.0f};
  float radiuDistance = 4.0f;
  // Where the camera watches the fight from, relative to the boss in world axes: to its right
  // and before it, looking across the track (the camera turns to yaw -90).
  glm::vec3 cameraPoint{10.0f, 6.0f, -6.0f};
};

struct StairSettings {
  float yHeight = 1.0f;
  float duration = 2.0f;
  float width = 6.0f;   // across the track
  float depth = 2.0f;   // along it
  int steps = 3;
  TypeActiveTrap typeActiveTrap = TypeActiveTrap::AllawaysActive;
};

ObsBoss* BuildBoss(const BossSettings& settings, const Pose& pose);
ObsBossFinal* BuildFinalBoss(const FinalBossSettings& settings, const Pose& pose);
StairJump* BuildStairs(const StairSettings& settings, const Pose& pose);
