#pragma once
// Steps every enabled Animator of active objects once per frame, in the Animation phase (after
// tweens, before navigation), on scaled time or, for animators that ask for it, unscaled time.
// Animators register themselves when enabled; the step walks a flat list and allocates nothing.
#include <vector>

#include "platform/scene/World.h"

namespace engine {

class Animator;

class AnimationSystem final : public WorldSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Animation;

  // The world's system, created on first use.
  static AnimationSystem& Of(World& world);

  // Advances every registered animator by this frame's scaled or unscaled delta time. Animators
  // enabled during the step start on the next frame; ones disabled during it are skipped.
  void Step() override;
  // As Step, with explicit deltas (benchmarks, tools).
  void Advance(float scaledSeconds, float unscaledSeconds);

  size_t animatorCount() const { return live_; }
  // Room for `animators` more in the list of registered ones.
  void MakeRoomFor(int animators) override;

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Compact();

  World* world_ = nullptr;
  std::vector<Animator*> animators_;  // null where one was removed during a step
  size_t live_ = 0;
  bool stepping_ = false;
  bool holes_ = false;
};

}  // namespace engine
