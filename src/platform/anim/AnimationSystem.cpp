/*
 * Keeps a flat list of registered animators and advances them once per step. Each animator stores
 * its own slot, so Remove finds it without a search and leaves a null there. Compact closes such
 * holes before or after the loop, never during it.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/RoomAhead.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
  AnimationSystem& system = world.System<AnimationSystem>();
  system.world_ = &world;
  return system;
}

void AnimationSystem::Step() {
  if (!world_) return;
  const TimeState& time = world_->time();
  Advance(time.deltaTime, time.unscaledDeltaTime);
}

void AnimationSystem::Advance(float scaledSeconds, float unscaledSeconds) {
  if (holes_) Compact();
  stepping_ = true;
  // Animators added by event callbacks land past `count` and start next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexed access stays valid when a callback adds an animator and the vector reallocates.
    Animator* animator = animators_[i];
    if (animator) animator->Advance(animator->unscaledTime_ ? unscaledSeconds : scaledSeconds);
  }
  stepping_ = false;
  if (holes_) Compact();
}

void AnimationSystem::Add(Animator& animator) {
  // A slot of 0 or more means already registered, so adding twice has no effect.
  if (animator.systemSlot_ >= 0) return;
  animator.systemSlot_ = static_cast<int>(animators_.size());
  animators_.push_back(&animator);
  ++live_;
}

void AnimationSystem::MakeRoomFor(int animators) {
  if (animators > 0) MakeRoom(animators_, static_cast<size_t>(animators));
}

void AnimationSystem::Remove(Animator& animator) {
  const int slot = animator.systemSlot_;
  if (slot < 0 || slot >= static_cast<int>(animators_.size()) || animators_[slot] != &animator) return;
  animators_[slot] = nullptr;
  animator.systemSlot_ = -1;
  --live_;
  holes_ = true;
}

void AnimationSystem::Compact() {
  // Shifting entries during a step would make the loop skip animators.
  if (stepping_) return;
  size_t out = 0;
  for (Animator* animator : animators_) {
    if (!animator) continue;
    // Slots must follow the move: in [A, null, B], B goes from slot 2 to 1.
    animator->systemSlot_ = static_cast<int>(out);
    animators_[out++] = animator;
  }
  animators_.resize(out);
  holes_ = false;
}

}  // namespace engine
