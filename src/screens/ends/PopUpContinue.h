#pragma once
// The pause after a long absence during a level: game time stands still while it is open;
// its yes button closes it, its no button does nothing.
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "ui/menus/Panel.h"

class PopUpContinue : public Panel {
  ENGINE_COMPONENT(PopUpContinue)

 public:
  engine::Ref<engine::Button> btnYes, btnNo;

  PopUpContinue() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(btnYes, btnNo);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};
