#pragma once
// A trap that spins and may travel along a spline path (saws, rolling blocks, sweeping bars).
// It waits a random time up to `path.longestStartDelay` (tuning) after it starts, then every
// frame turns by `rotation` x frame time and, with a path, moves `speed` x frame time further
// along it. Touching it kills (Obs).
#include <memory>

#include <glm/vec3.hpp>

#include "level/Obs.h"
#include "platform/path/EndOfPathInstruction.h"
#include "platform/path/SplinePath.h"
#include "platform/scene/Transform.h"

class ObsPath : public Obs {
  ENGINE_COMPONENT(ObsPath)

 public:
  // The path in world space, shared by copies; none: the trap only spins.
  std::shared_ptr<const engine::SplinePath> splinePath;
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;
  float speed = 5.0f;              // world units per second along the path
  glm::vec3 rotation{0.0f};        // degrees per second about x, y, z
  engine::Space space = engine::Space::Self;
  float delay = 0.0f;              // seconds before spinning and travelling begin

  ObsPath() = default;
  void Fields(auto& v) {
    Obs::Fields(v);
    v(splinePath, endOfPathInstruction, speed, rotation, space, delay);
  }

  float distanceTravelled() const { return distanceTravelled_; }

  // To the path start (when there is a path); a fresh random delay in [0, 3] s.
  void ResetItem() override;
  // The per-frame step: count the delay down (a delay of 0 still costs one frame), then spin
  // and travel. One path lookup; no allocation.
  void Update() override;

 protected:
  // The trap to the path point at `distance` under `end`.
  void PlaceOnPath(float distance, engine::EndOfPathInstruction end);

 private:
  float distanceTravelled_ = 0.0f;
};
