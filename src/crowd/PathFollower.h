#pragma once
// Carries its object along a spline path: the crowd's forward movement. The crowd advances it
// once per frame (Advance); the follower itself has no per-frame step. Only the position is
// set; the rotation stays as it is.
#include <memory>

#include "platform/path/EndOfPathInstruction.h"
#include "platform/path/SplinePath.h"
#include "platform/scene/Component.h"

class PathFollower : public engine::Component {
  ENGINE_COMPONENT(PathFollower)

 public:
  std::shared_ptr<const engine::SplinePath> path;  // shared by copies; read-only
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
  float speed = 0.0f;              // forward speed, world units per second
  float distanceTravelled = 0.0f;  // world units along the path

  // Adds speed * dt to the distance travelled and moves the object to the path point there.
  // A binary search over the path's spans; no allocation.
  void Advance(float dt);
  // Moves the object to the path point at the distance travelled.
  void PlaceOnPath();

  // The first activation places the object at the start of the path.
  void OnEnable() override;

 private:
  bool placed_ = false;
};
