/*
 * Play resets the age and Update turns it into a progress from 0 to 1, from which Pose sets every
 * child's position and scale afresh.
 */
#include "level/effects/PopBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

// The direction of child `index` of `count`: spread evenly around the vertical axis, tilted up.
glm::vec3 Direction(int index, int count) {
  const float angle = 6.2831853f * static_cast<float>(index) / static_cast<float>(std::max(count, 1));
  return glm::normalize(glm::vec3(std::cos(angle), 0.6f, std::sin(angle)));
}

}  // namespace

void PopBurst::OnEnable() {
  if (playOnEnable) Play();
}

void PopBurst::Play() {
  // Read once, before the first Pose overwrites the scales: after a finished burst child 0 has
  // scale 0, and reading it then would hide every later burst. Child 0's scale serves all
  // children.
  if (!restKnown_ && transform().childCount() > 0) {
    restScale_ = transform().GetChild(0)->localScale();
    restKnown_ = true;
  }
  age_ = 0.0f;
  playing_ = true;
  Pose(0.0f);
}

void PopBurst::Update() {
  if (!playing_) return;
  age_ += engine::Time::deltaTime();
  // A lifetime of 0 jumps straight to the end instead of dividing by zero.
  const float progress = lifetime > 0.0f ? std::min(age_ / lifetime, 1.0f) : 1.0f;
  Pose(progress);
  if (progress >= 1.0f) playing_ = false;
}

// With speed 3.5 and lifetime 0.6 the full travel is 1.05; at progress 0.5 it is already 0.79.
void PopBurst::Pose(float progress) {
  // Travel eases out: distance = speed * lifetime * (1 - (1 - p)^2) / 2.
  const float travel = speed * lifetime * (1.0f - (1.0f - progress) * (1.0f - progress)) * 0.5f;
  const glm::vec3 lift(0.0f, rise * lifetime * progress * 0.5f, 0.0f);
  const int count = transform().childCount();
  for (int i = 0; i < count; ++i) {
    engine::Transform* piece = transform().GetChild(i);
    piece->SetLocalPosition(Direction(i, count) * travel + lift);
    piece->SetLocalScale(restScale_ * (1.0f - progress));
  }
}
