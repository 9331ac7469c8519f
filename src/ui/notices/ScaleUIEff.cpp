/*
 * Chains scale tweens through completion callbacks: the entrance goes from startScale to the
 * target and then to the scale recorded in Awake, the exit to the target and then to startScale.
 * The running move is held in one handle, which lets a new entrance or exit kill it first.
 */
#include "ui/notices/ScaleUIEff.h"

#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

void ScaleUIEff::OnEnable() {
  transform().SetLocalScale(startScale);
  ScaleUI(targetSacle, time);
}

void ScaleUIEff::ScaleUI(const glm::vec3& targetScale, float t) {
  tween.Kill();
  // The callback holds a Ref and tests it, because the component may be destroyed before the tween
  // ends.
  engine::Ref<ScaleUIEff> self(this);
  tween = engine::Tweens::Scale(transform(), targetScale, t).SetUpdate(true).OnComplete([self] {
    if (self) self->ScaleAboutDefault();
  });
}

void ScaleUIEff::ScaleAboutDefault() {
  tween = engine::Tweens::Scale(transform(), defauftScale, 0.3f).SetUpdate(true);
}

void ScaleUIEff::EffClose(std::function<void()> action) {
  tween.Kill();
  engine::Ref<ScaleUIEff> self(this);
  // With the default time, the action runs after about 0.3 + 0.3 = 0.6 s; if the component is gone
  // when the swell ends, it is not called.
  tween = engine::Tweens::Scale(transform(), targetSacle, time)
              .SetUpdate(true)
              .OnComplete([self, action = std::move(action)] {
                if (!self) return;
                // Storing the second move in the handle lets a later Kill reach the shrink too.
                self->tween = engine::Tweens::Scale(self->transform(), self->startScale, 0.3f)
                                  .SetUpdate(true)
                                  .OnComplete([action] {
                                    if (action) action();
                                  });
              });
}
