#pragma once
// A small burst drawn with meshes: the object's children (small spheres, say) fly out from its
// centre along fixed directions, shrink and vanish over `lifetime`. Plays each time the object
// is activated when `playOnEnable` is set, or on Play(). Costs one transform write per child
// per frame while it plays; nothing once it has ended.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

class PopBurst : public engine::Component {
  ENGINE_COMPONENT(PopBurst)

 public:
  float lifetime = 0.6f;  // seconds
  float speed = 3.5f;     // world units per second at the start, slowing to 0
  float rise = 1.0f;      // extra upward speed
  bool playOnEnable = true;

  PopBurst() = default;
  PopBurst(const PopBurst& other) = default;

  // Starts (or restarts) the burst from the centre.
  void Play();
  bool isPlaying() const { return playing_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Pose(float progress);
  float age_ = 0.0f;
  bool playing_ = false;
  glm::vec3 restScale_{1.0f};
  bool restKnown_ = false;
};
