/*
 * Switches one piggy bank between closed, video-only and opened by showing and hiding its
 * controls. No separate state is kept: the picture's enabled flag alone says whether the bank is
 * open, and PopupGift reads it through IsPigOpen before paying. Taps are passed up to the
 * PopupGift found among the parents, which answers through SetItem and ActiveAdsPig.
 */
#include "screens/gift/ItemPigGift.h"

#include "screens/gift/PopupGift.h"
#include "ui/notices/RippleButton.h"

void ItemPigGift::SetOpenButton(bool live) {
  engine::Button* button = btnPig.get();
  if (!button) return;
  button->interactable = live;
  if (auto* ripple = button->gameObject().GetComponent<RippleButton>()) {
    ripple->interactable = live;
    ripple->SetEnabled(live);
  }
}

void ItemPigGift::ResetItem() {
  SetOpenButton(true);
  if (engine::UiImage* pig = mIconPig.get()) pig->SetEnabled(true);
  if (engine::GameObject* icon = mIconDia.get()) icon->SetActive(false);
  if (engine::Text* text = mTxtDia.get()) {
    text->SetText("");
    text->gameObject().SetActive(false);
  }
  if (engine::Button* ads = btnAdsPig.get()) ads->gameObject().SetActive(false);
}

void ItemPigGift::SetItem(const std::string& txt) {
  SetOpenButton(false);
  if (engine::UiImage* pig = mIconPig.get()) pig->SetEnabled(false);
  if (engine::GameObject* icon = mIconDia.get()) icon->SetActive(true);
  if (engine::Text* text = mTxtDia.get()) {
    text->SetText(txt);
    text->gameObject().SetActive(true);
  }
}

// The picture stays enabled, so IsPigOpen still says closed and a watched video can pay.
void ItemPigGift::ActiveAdsPig() {
  SetOpenButton(false);
  if (engine::Button* ads = btnAdsPig.get()) ads->gameObject().SetActive(true);
}

bool ItemPigGift::IsPigOpen() const {
  const engine::UiImage* pig = mIconPig.get();
  // A bank without a picture counts as closed.
  return pig && !pig->enabled();
}

void ItemPigGift::OnClickPig() {
  if (PopupGift* gift = gameObject().GetComponentInParent<PopupGift>()) gift->OnClickBtnPig(*this);
}

void ItemPigGift::OnClickAdsPig() {
  if (PopupGift* gift = gameObject().GetComponentInParent<PopupGift>()) gift->OnClickBtnPigAds(*this);
}
