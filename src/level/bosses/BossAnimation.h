#pragma once
// The animations of both bosses: a request is remembered and sets its boolean parameter on the
// boss's animator once; a repeat of the last request does nothing and parameters never go back
// to false. The boss's state machine (BossController) moves on those parameters.
#include <memory>

#include "crowd/TypeAnimObs.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"

class BossAnimation {
 public:
  // `withJoin`: the mid-level boss also knows "Join"; the final boss does not.
  explicit BossAnimation(bool withJoin) : withJoin_(withJoin) {}

  // Records `anim` and sets its parameter when it differs from the last request. O(parameters).
  void Play(TypeAnimObs anim, engine::Animator* animator);
  TypeAnimObs current() const { return animCurr_; }
  // The parameter `anim` sets, or nullptr (Idle; Join for the final boss).
  const char* Parameter(TypeAnimObs anim) const;

 private:
  bool withJoin_;
  TypeAnimObs animCurr_ = TypeAnimObs::Idle;
};

// The state machine of a boss figure: Idle, Run, Join, Fight, Happy, Die, each entered once its
// parameter is set; Happy and Die are final. Built once, shared.
std::shared_ptr<const engine::AnimatorController> BossController();

// The developer keys G, H, J, K: the animation they request this frame, if any.
bool DeveloperAnimationKey(TypeAnimObs& anim);
