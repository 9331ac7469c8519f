/*
 * Converts the distance travelled into a position on a spline path.
 */
#include "crowd/PathFollower.h"

#include "platform/scene/GameObject.h"

void PathFollower::Advance(float dt) {
  distanceTravelled += speed * dt;
  PlaceOnPath();
}

void PathFollower::PlaceOnPath() {
  if (!path) return;
  transform().SetPosition(path->PointAtDistance(distanceTravelled, endOfPathInstruction));
}

void PathFollower::OnEnable() {
  // Without a path the flag stays unset, so a later activation can still place the object.
  if (placed_ || !path) return;
  placed_ = true;
  transform().SetPosition(path->PointAtDistance(0.0f, endOfPathInstruction));
}
