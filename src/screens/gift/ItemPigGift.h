#pragma once
// One piggy bank of the gift box. Closed, its bank picture shows and its open button (with the
// press ripple) takes a tap; opened, the picture gives way to a coin icon and the amount won.
// After the box's free opening the closed banks offer only their open-with-video button.
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class ItemPigGift : public engine::Component {
  ENGINE_COMPONENT(ItemPigGift)

 public:
  engine::Ref<engine::UiImage> mIconPig;     // the closed bank; enabled while closed
  engine::Ref<engine::GameObject> mIconDia;  // coin icon, once opened
  engine::Ref<engine::Text> mTxtDia;         // the amount won
  engine::Ref<engine::Button> btnAdsPig;     // open with a video
  engine::Ref<engine::Button> btnPig;        // open (free); carries a RippleButton

  ItemPigGift() = default;
  void Fields(auto& v) { v(mIconPig, mIconDia, mTxtDia, btnAdsPig, btnPig); }

  // Closed, its open button live.
  void ResetItem();
  // Opened, showing `txt`.
  void SetItem(const std::string& txt);
  // Closed, only its video button live.
  void ActiveAdsPig();
  bool IsPigOpen() const;

  // The buttons' handlers: they hand this bank to the gift box it belongs to.
  void OnClickPig();
  void OnClickAdsPig();

 private:
  void SetOpenButton(bool live);
};
