#pragma once
// The explanation shown before the platform is asked for permission to track the player for
// advertising, in the dialog stack. "Yes" asks the platform; the first "no thanks" goes on
// without asking, from the second one on the platform is asked anyway. Either way the app's
// start-up goes on after it. The back key does not close it: the player answers. A dialog shown
// over it only pauses it.
#include <string_view>

#include "platform/core/Object.h"
#include "ui/menus/Panel.h"

class DialogATT : public Panel {
  ENGINE_COMPONENT(DialogATT)

 public:
  // Stored count of refusals (plain int preference).
  static constexpr std::string_view KEY_COUNT_NO_ATT = "key_count_no_att";

  DialogATT() = default;
  void Fields(auto& v) { Panel::Fields(v); }

  void OnYesClick();
  void OnNoThankClick();

  void OnEnable() override;
};
