#pragma once
// The device's back action (Esc on the desktop, the back button on Android): closes the panel
// in front, a consent dialog before any popup, when that panel allows it. Panels whose closing
// would strand the player (the level's end screens, the consent dialogs) do not allow it, so
// back never leaves the game without a way on. Nothing happens while no panel is open.
#include "platform/scene/Component.h"

class BackKey : public engine::Component {
  ENGINE_COMPONENT(BackKey)

 public:
  BackKey() = default;
  void Update() override;

  // The back action itself; true when a menu had an open panel to offer it to.
  static bool Back();
};
