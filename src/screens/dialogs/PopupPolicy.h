#pragma once
// The privacy-policy and terms consent, in the dialog stack. It has no decline and the back key
// does not close it: it stays until the player accepts, and the game shows it at every start
// until then. Its two links open the pages in the platform's browser. While it is open, a dialog
// shown over it only pauses it; it returns when that dialog closes.
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "ui/menus/Panel.h"

class PopupPolicy : public Panel {
  ENGINE_COMPONENT(PopupPolicy)

 public:
  PopupPolicy() = default;
  void Fields(auto& v) { Panel::Fields(v); }

  // Opens the privacy-policy page.
  void OpenUrlPrivacy();
  // Opens the terms-of-service page.
  void OpenUrlTerms();
  // Stores the consent, closes the dialog and, when the tracking question waits for it, goes on
  // to that step.
  void Accept();

  void OnEnable() override;
};
