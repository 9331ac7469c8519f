#pragma once
// Rigid parts a figure wears (armour, a crown), children of this object: shown while the
// figure stands, hidden once its animator (on the parent) plays "Die", since the parts do not
// fall with the body.
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
}

class WornParts : public engine::Component {
  ENGINE_COMPONENT(WornParts)

 public:
  engine::Ref<engine::Animator> wearer;

  void Fields(auto& v) { v(wearer); }
  void LateUpdate() override;

 private:
  bool shown_ = true;
};
