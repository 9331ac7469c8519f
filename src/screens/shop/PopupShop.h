#pragma once
// The skin shop: pages of six skin cells in a paging view with page dots, opened on the page of
// the worn skin, a 3D preview of the chosen skin (CharacterRawImg's picture), and a free-coins video (500 coins) offered while
// skins remain to be bought. Pages are rebuilt from the catalogue every time the shop opens and
// destroyed when it closes. While open the home controls are slid away.
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageScrollView.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "progression/skins/DataShopSkin.h"
#include "screens/shop/TabSkin.h"
#include "ui/menus/Panel.h"

class PopupShop : public Panel {
  ENGINE_COMPONENT(PopupShop)

 public:
  static constexpr int kVideoTag = -1;
  static constexpr int kVideoCoins = 500;

  engine::Ref<TabSkin> mTabSkin;                 // page template
  engine::Ref<engine::GameObject> mDot;          // page dot template
  engine::Ref<engine::RectTransform> mParentDots;
  engine::Ref<engine::PageScrollView> scrollSnap;     // the live page view
  engine::Ref<engine::PageScrollView> objScrollSnap;  // the template it is copied from
  DataShopSkin mData;
  std::vector<engine::Ref<engine::GameObject>> mListTab, mListDot;
  engine::Ref<engine::RectTransform> mTop, mBot;
  engine::Ref<engine::Button> mBtnAds;
  engine::Ref<engine::RawImage> mRawImage;  // shows the preview camera's picture
  int mMaxTab = 0;
  float sx = 1.0f, sy = 1.0f;

  PopupShop() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(mTabSkin, mDot, mParentDots, mRawImage, objScrollSnap, mData, mTop, mBot, mBtnAds);
  }

  void InitPopup();
  void GoToCurSkin();
  void SetRawImgByName(const std::string& name);
  void SetDisableBtnAds();
  void OnClickBtnAds();
  void OnCallbackAds(int state, int type, int typeInGame);
  void ClearTab();
  void CreateDots();
  void Close();
  float Convert(float valuae);

  // The skin number previewed now (-1: none).
  int previewed() const { return previewed_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int previewed_ = -1;
};
