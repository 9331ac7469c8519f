#pragma once
// Pulses its object's scale between `rest` and `rest` x (1 + `depth`) while enabled, on unscaled
// time: the timed-reward button calling for attention once its reward can be claimed.
#include "platform/scene/Component.h"

class AttentionPulse : public engine::Component {
  ENGINE_COMPONENT(AttentionPulse)

 public:
  float rest = 1.5f;
  float depth = 0.12f;
  float period = 0.8f;  // seconds

  AttentionPulse() = default;
  void OnEnable() override { elapsed_ = 0.0f; }
  void Update() override;

 private:
  float elapsed_ = 0.0f;
};
