#pragma once
// Confetti for a won fight: the object's children (small flat pieces) are thrown up and out
// from its centre, tumble and drift down under gravity; every `period` seconds a new throw
// starts, for as long as the object is active. Each piece's throw is fixed by its index (no
// draw on the game's random source, so a seeded run is not changed by the celebration).
// One transform write per piece per frame.
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

class Confetti : public engine::Component {
  ENGINE_COMPONENT(Confetti)

 public:
  float period = 2.0f;    // seconds between throws
  float speed = 5.0f;     // world units per second at the throw
  float gravity = 9.0f;   // world units per second per second
  float spin = 540.0f;    // degrees per second of tumble

  void Fields(auto& v) { v(period, speed, gravity, spin); }
  void OnEnable() override { age_ = 0.0f; }
  void Update() override;

  // Where piece `index` of `count` is `age` seconds into a throw, from the centre.
  glm::vec3 Offset(int index, int count, float age) const;

 private:
  float age_ = 0.0f;
};
