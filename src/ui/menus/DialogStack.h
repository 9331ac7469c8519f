#pragma once
// The menu of the consent dialogs (privacy policy, tracking explanation).
#include "ui/menus/Menu.h"

class DialogStack : public Menu<DialogStack> {
  ENGINE_COMPONENT(DialogStack)

 public:
  DialogStack() = default;
  void Fields(auto& v) { Menu::Fields(v); }
};
