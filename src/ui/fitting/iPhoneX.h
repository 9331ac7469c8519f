#pragma once
// A decoration for notched screens; it hides its own object as soon as it becomes active.
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiImage.h"

class iPhoneX : public engine::Component {
  ENGINE_COMPONENT(iPhoneX)

 public:
  engine::Ref<engine::UiImage> top;     // kept for the scene data
  engine::Ref<engine::UiImage> bottom;  // kept for the scene data

  iPhoneX() = default;
  void Fields(auto& v) { v(top, bottom); }
  void OnEnable() override { gameObject().SetActive(false); }
};
