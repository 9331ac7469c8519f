#pragma once
// A panel's entrance pop and exit shrink: on becoming active it jumps to startScale, swells
// past its own size to targetSacle and settles back; EffClose swells and shrinks it away, then
// calls back. Every move runs on unscaled time, so it plays while the game is paused.
#include <functional>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class ScaleUIEff : public engine::Component {
  ENGINE_COMPONENT(ScaleUIEff)

 public:
  glm::vec3 startScale{0.0f, 0.0f, 1.0f};
  glm::vec3 targetSacle{1.2f, 1.2f, 1.0f};
  float time = 0.3f;

  ScaleUIEff() = default;
  // A copy records its own scale and runs its own tweens.
  void Fields(auto& v) { v(startScale, targetSacle, time); }

  // Kills the running move, tweens to `targetScale` over `t` seconds, then back to the own scale.
  void ScaleUI(const glm::vec3& targetScale, float t);
  // Tweens to the own scale over 0.3 s.
  void ScaleAboutDefault();
  // Kills the running move, swells to targetSacle over `time`, shrinks to startScale over
  // 0.3 s, then calls `action` (if any).
  void EffClose(std::function<void()> action);
  void PlaySound() {}

  const glm::vec3& DefaultScale() const { return defauftScale; }

  void Awake() override { defauftScale = transform().localScale(); }
  void OnEnable() override;

 private:
  glm::vec3 defauftScale{1.0f};
  engine::Tween tween;
};
