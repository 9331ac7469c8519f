#pragma once
// Plays a burst on demand. The level's content binds PlayEff to an animation event: the event
// named `playOnEvent` on this object's animator plays the burst.
#include <string>
#include <string_view>

#include "level/effects/PopBurst.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class EffAnim : public engine::Component {
  ENGINE_COMPONENT(EffAnim)

 public:
  engine::Ref<PopBurst> eff;
  std::string playOnEvent = "PlayEff";

  EffAnim() = default;
  void Fields(auto& v) { v(eff, playOnEvent); }

  // Plays `eff` (nothing when it is not set).
  void PlayEff() {
    if (PopBurst* burst = eff.get()) burst->Play();
  }

  void OnAnimationEvent(std::string_view name) override {
    if (name == playOnEvent) PlayEff();
  }
};
