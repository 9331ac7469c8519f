#pragma once
// The two-step rating dialog. It first asks whether the player likes the game; "yes" offers the
// store's rating flow, "no" offers the app page for feedback; either offer, or the close
// button, hides the dialog a tenth of a second later. Rating is remembered for good, so the
// dialog is not offered again; the app page is not, so it may be offered on a later day.
// Each showing starts from the question text; the buttons keep what they last showed.
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/PopBounce.h"
#include "ui/menus/Panel.h"

class PopupRateUs : public Panel {
  ENGINE_COMPONENT(PopupRateUs)

 public:
  static constexpr std::string_view kQuestion = "Do you like this game?";
  static constexpr std::string_view kRateOffer =
      "If you like our game, please give us a feedback or comment. Thank you very much!";
  static constexpr std::string_view kLinkOffer = "Would you mind giving us some feedback?";
  static constexpr float kHideDelay = 0.1f;  // seconds

  engine::Ref<engine::Button> btnYes, btnNo, btnRate, btnOpenUrl, btnClose;
  engine::Ref<engine::Text> text;
  engine::Ref<PopBounce> animation;

  PopupRateUs() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(btnYes, btnNo, btnRate, btnOpenUrl, btnClose, text, animation);
  }

  void DoYes();
  void DoNo();
  // Starts the store's rating flow and remembers that the player rated.
  void Rate();
  // Opens the app page.
  void OpenUrl();
  void Close();

  void OnEnable() override;

 private:
  void Answer(engine::Button* offer, std::string_view message);
  void HideSoon();

  bool closing_ = false;  // a hide is on its way: further presses change nothing
};
