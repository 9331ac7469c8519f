#pragma once
// The menu of the game's popups (win, gift, game over, continue, skins, settings, shop, rating,
// free coins, trial).
#include "ui/menus/Menu.h"

class PopupUI : public Menu<PopupUI> {
  ENGINE_COMPONENT(PopupUI)

 public:
  PopupUI() = default;
  void Fields(auto& v) { Menu::Fields(v); }
};
