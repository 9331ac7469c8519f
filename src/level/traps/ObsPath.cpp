/*
 * Moves a trap by accumulating distance along its path, after a delay that ResetItem draws at
 * random.
 */
#include "level/traps/ObsPath.h"

#include "flow/content/Tuning.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

void ObsPath::ResetItem() {
  if (splinePath) PlaceOnPath(0.0f, endOfPathInstruction);
  delay = engine::Random::Range(0.0f, Tuning::Get().path.longestStartDelay);
}

void ObsPath::Update() {
  const float dt = engine::Time::deltaTime();
  if (delay >= 0.0f) {
    delay -= dt;
    // The frame that takes the delay below 0 does not move the trap; its leftover time is dropped.
    return;
  }
  transform().Rotate(rotation * dt, space);
  if (splinePath) {
    distanceTravelled_ += speed * dt;
    PlaceOnPath(distanceTravelled_, endOfPathInstruction);
  }
}

void ObsPath::PlaceOnPath(float distance, engine::EndOfPathInstruction end) {
  transform().SetPosition(splinePath->PointAtDistance(distance, end));
}
