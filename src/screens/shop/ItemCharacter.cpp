/*
 * Draws one skin cell and handles its two taps. A state derived from the item, the worn skin and
 * the unlock record decides colour, tick, text and price. Wearing or buying first changes the
 * stored preferences and then dispatches UPDATE_ITEM_SKIN, on which active cells redraw
 * themselves, so the cell that loses its tick needs no direct call.
 */
#include "screens/shop/ItemCharacter.h"

#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/SpriteLibrary.h"
#include "progression/prefs/PrefData.h"
#include "progression/skins/SkinShopRules.h"
#include "screens/common/ScreenCalls.h"
#include "screens/shop/PopupShop.h"
#include "ui/events/EventDispatcher.h"
#include "ui/menus/PopupUI.h"


void ItemCharacter::InitItem(const Item& item) {
  mItem = item;
  UpdateUIItem();
}

// Reads the preferences afresh on each call, so it serves both as first set-up and as event
// listener. An item without a skin number keeps its icon and counts as not unlocked.
void ItemCharacter::UpdateUIItem() {
  const std::optional<int> number = skins::SkinNumber(mItem);
  if (engine::UiImage* icon = mIconSkin.get(); icon && number)
    icon->SetSprite(engine::SpriteLibrary::RegisterSkinIcon(*number, mItem.look.color));
  const bool unlocked = number && PrefData::CheckSkinUnlock(*number);
  const skins::CellState state = skins::StateOf(mItem, PrefData::CurSKin(), unlocked);
  engine::UiImage* background = mImgItem.get();
  engine::Text* equip = mTxtEquip.get();
  auto show = [](const engine::Ref<engine::Transform>& t, bool active) {
    if (engine::Transform* live = t.get()) live->gameObject().SetActive(active);
  };
  switch (state) {
    case skins::CellState::Worn:
      if (background) background->color = mSpriteEqui;
      if (equip) {
        equip->gameObject().SetActive(true);
        equip->SetText("");
      }
      show(mIconCheck, true);
      show(mPrice, false);
      if (engine::Text* price = mTxtPrice.get()) price->SetText("");
      break;
    case skins::CellState::Locked:
      if (background) background->color = mSpriteLock;
      show(mIconCheck, false);
      show(mPrice, true);
      if (engine::Text* price = mTxtPrice.get()) price->SetText(std::to_string(mItem.cost));
      break;
    case skins::CellState::Owned:
      if (background) background->color = mSpriteSet;
      if (equip) {
        equip->gameObject().SetActive(true);
        equip->SetText("SET");
      }
      show(mIconCheck, false);
      show(mPrice, false);
      if (engine::Text* price = mTxtPrice.get()) price->SetText("");
      break;
  }
}

void ItemCharacter::OnClickBtnSkin() {
  if (PopupShop* shop = screens::Popups()->GetPanelByName<PopupShop>()) shop->SetRawImgByName(mItem.nameSkin);
  const std::optional<int> number = skins::SkinNumber(mItem);
  if (!number || !PrefData::CheckSkinUnlock(*number)) return;  // a locked skin is only previewed
  PrefData::CountSkinTrial(0);  // a running trial ends
  // Stored before the dispatch, because the listeners read CurSKin to tell worn from owned.
  PrefData::CurSKin(*number);
  EventDispatcher::Instance().Dispatch(EventKey::UPDATE_ITEM_SKIN);
  if (CrowedCtrl::Ins) CrowedCtrl::Ins->ChangeSkin(PrefData::CurSKin());
  screens::GemChanged();
}

// Buying unlocks the skin but does not put it on: CurSKin is left as it was, and the cell has to
// be tapped for that.
void ItemCharacter::BuySkin() {
  const std::optional<int> number = skins::SkinNumber(mItem);
  if (!number || PrefData::CheckSkinUnlock(*number)) return;
  // A balance equal to the price is enough: 500 coins buy a skin costing 500 and leave 0.
  if (GameMananger::GetCoins() < mItem.cost) {
    screens::PlaySound("BuyFail");
    screens::Toast("You do not have enough diamonds!");
    return;
  }
  screens::PlaySound("BuySuc");
  GameMananger::AddCoins(-mItem.cost);
  PrefData::SetUnlockSkin(*number, true);
  // Saved after both the charge and the unlock, so that the save covers the two together.
  engine::PlayerPrefs::Save();
  EventDispatcher::Instance().Dispatch(EventKey::UPDATE_ITEM_SKIN);
  screens::GemChanged();
  if (PopupShop* shop = screens::Popups()->GetPanelByName<PopupShop>()) shop->SetDisableBtnAds();
}

void ItemCharacter::OnEnable() {
  EventDispatcher::Instance().AddListener(EventKey::UPDATE_ITEM_SKIN, PlainCallback{this, &ItemCharacter::UpdateUIItem});
}

void ItemCharacter::OnDisable() {
  // Names the same object and method as the registration in OnEnable; the two must be changed
  // together.
  EventDispatcher::Instance().RemoveListener(EventKey::UPDATE_ITEM_SKIN, PlainCallback{this, &ItemCharacter::UpdateUIItem});
}

