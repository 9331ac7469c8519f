#pragma once
// One cell of the skin shop: the skin's icon on a background that tells locked, owned ("SET")
// and worn (ticked) apart, with a price badge while locked. A tap on the cell previews the skin
// and, when it is owned, wears it; a tap on the price badge buys it. Refreshes on
// UPDATE_ITEM_SKIN while active.
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progression/skins/DataShopSkin.h"

class ItemCharacter : public engine::Component {
  ENGINE_COMPONENT(ItemCharacter)

 public:
  // Cell backgrounds (colours of the background image) for locked, worn and owned.
  glm::vec4 mSpriteLock{0.45f, 0.47f, 0.55f, 1.0f};
  glm::vec4 mSpriteEqui{0.30f, 0.78f, 0.40f, 1.0f};
  glm::vec4 mSpriteSet{0.26f, 0.55f, 0.95f, 1.0f};
  engine::Ref<engine::UiImage> mImgItem;
  engine::Ref<engine::Transform> mPrice;
  engine::Ref<engine::Text> mTxtPrice, mTxtEquip;
  engine::Ref<engine::Transform> mIconCheck;
  engine::Ref<engine::UiImage> mIconSkin;
  Item mItem;

  ItemCharacter() = default;
  void Fields(auto& v) {
    v(mSpriteLock, mSpriteEqui, mSpriteSet, mImgItem, mPrice, mTxtPrice, mTxtEquip, mIconCheck, mIconSkin, mItem);
  }

  void InitItem(const Item& item);
  void UpdateUIItem();
  void OnClickBtnSkin();
  // Buys a locked skin the balance covers; a skin already owned is not bought again (a second
  // tap of the badge changes nothing).
  void BuySkin();

  void OnEnable() override;
  void OnDisable() override;
};
