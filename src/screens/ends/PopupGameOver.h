#pragma once
// The lose screen: plays the losing sound, asks for an interstitial half a second later and
// offers the restart, which replays the same level. A full-screen panel, so the finger that is
// still on the play area after the loss steers nothing.
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/Panel.h"

class PopupGameOver : public Panel {
  ENGINE_COMPONENT(PopupGameOver)

 public:
  float sx = 1.0f, sy = 1.0f;
  engine::Ref<engine::RectTransform> mTop, mBottom;

  PopupGameOver() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(mTop, mBottom);
  }

  void OnClickBtnRestart();
  float Convert(float valuae) const;

  void OnEnable() override;
};
