/*
 * Builds and tears down the shop's pages, keeps its bars clear of the screen insets and pays for
 * the free-coins video. OnEnable places the bars, InitPopup copies the page view template and
 * fills it, and GoToCurSkin turns that copy to the worn skin. GoToCurSkin needs InitPopup first to
 * turn a page, because OnDisable destroys the view and empties scrollSnap. They share mData, a
 * copy of the game's catalogue that InitPopup and SetDisableBtnAds refresh.
 */
#include "screens/shop/PopupShop.h"

#include <algorithm>

#include "flow/GameMananger.h"
#include "progression/prefs/PrefData.h"
#include "progression/skins/SkinShopRules.h"
#include "screens/common/ScreenCalls.h"
#include "screens/hud/CanvasController.h"
#include "screens/shop/CharacterRawImg.h"
#include "ui/menus/PopupUI.h"

namespace {
constexpr int kCoinIcons = 10;
}


// Divides a screen length by the smaller of the two scales: 100 at scales 0.5 and 0.6 becomes 200.
// A smaller scale of zero or less returns the length unchanged, which avoids a division by zero.
float PopupShop::Convert(float valuae) {
  sx = screens::ScaleX();
  sy = screens::ScaleY();
  const float k = std::min(sx, sy);
  return k > 0.0f ? valuae / k : valuae;
}

void PopupShop::OnEnable() {
  if (CanvasController* hud = CanvasController::Instance()) {
    hud->HideUI();
    hud->OpenProcessLevel(false);
  }
  // The height is worked out from a fixed offset, not from the current one, so reopening the shop
  // does not push the bar further down each time.
  if (engine::RectTransform* top = mTop.get())
    top->SetAnchoredPosition({top->anchoredPosition().x, -77.0f - Convert(screens::TopInset())});
  if (engine::RectTransform* bottom = mBot.get())
    bottom->SetAnchoredPosition({0.0f, Convert(screens::BottomInset() + screens::BannerHeight()) + 524.0f});
  SetDisableBtnAds();
  if (CharacterRawImg* preview = CharacterRawImg::Instance()) preview->gameObject().SetActive(true);
}

void PopupShop::OnDisable() {
  // Going with its scene: the pages go with it, and the HUD is not ours to move any more.
  if (gameObject().isDestroying()) return;
  if (CanvasController* hud = CanvasController::Instance()) {
    hud->AppearUI();
    hud->OpenProcessLevel(true);
  }
  // The dots are made under mParentDots, not in the page view, so destroying the view alone would
  // leave them behind.
  ClearTab();
  if (engine::PageScrollView* view = scrollSnap.get()) engine::Destroy(&view->gameObject());
  scrollSnap = nullptr;
  if (CharacterRawImg* preview = CharacterRawImg::Instance()) preview->gameObject().SetActive(false);
}

void PopupShop::InitPopup() {
  if (GameMananger::Ins) mData = GameMananger::Ins->mData;
  if (engine::PageScrollView* view = scrollSnap.get()) engine::Destroy(&view->gameObject());
  scrollSnap = nullptr;
  if (engine::PageScrollView* original = objScrollSnap.get()) {
    scrollSnap = engine::Instantiate(*original, original->transform().parent());
    if (engine::PageScrollView* view = scrollSnap.get()) view->gameObject().SetActive(true);
  }
  ClearTab();
  mMaxTab = skins::PageCount(mData.mItems.size());
  CreateDots();
  engine::PageScrollView* view = scrollSnap.get();
  TabSkin* pageTemplate = mTabSkin.get();
  if (!view || !pageTemplate || !view->content.get()) return;
  for (int page = 0; page < mMaxTab; ++page) {
    TabSkin* tab = engine::Instantiate(*pageTemplate, &view->content->transform());
    if (!tab) continue;
    tab->gameObject().SetActive(true);
    // This page covers the catalogue from first up to, but not including, last: with six cells and
    // 14 items, page 2 runs from 12 to 14. mMaxTab must not count a page beyond the items, or
    // first would pass the end and the iterators below would be invalid.
    const std::size_t first = static_cast<std::size_t>(page) * skins::kCellsPerPage;
    const std::size_t last = std::min(first + skins::kCellsPerPage, mData.mItems.size());
    std::vector<Item> items(mData.mItems.begin() + static_cast<std::ptrdiff_t>(first),
                            mData.mItems.begin() + static_cast<std::ptrdiff_t>(last));
    tab->InitTab(items);
    mListTab.emplace_back(&tab->gameObject());
  }
  // Each call makes a new view, so the dots must be pointed at it again.
  if (engine::RectTransform* dots = mParentDots.get())
    if (auto* indicator = dots->gameObject().GetComponent<engine::PageDots>()) indicator->view = scrollSnap;
}

void PopupShop::GoToCurSkin() {
  engine::PageScrollView* view = scrollSnap.get();
  const int worn = PrefData::CurSKin();
  const std::optional<std::size_t> position = skins::PositionOfSkin(mData, worn);
  if (view) view->GoToPage(skins::OpeningPage(mData, worn), false);
  if (position) SetRawImgByName(mData.mItems[*position].nameSkin);
}

// The first item of that name wins. previewed_ takes its skin number but the preview takes its
// catalogue position, and the two need not be equal. An unknown name, or an item without a number,
// leaves both as they were.
void PopupShop::SetRawImgByName(const std::string& name) {
  for (std::size_t position = 0; position < mData.mItems.size(); ++position) {
    const Item& item = mData.mItems[position];
    if (item.nameSkin != name) continue;
    const std::optional<int> number = skins::SkinNumber(item);
    if (!number) return;
    previewed_ = *number;
    if (CharacterRawImg* preview = CharacterRawImg::Instance()) preview->SetSkin(static_cast<int>(position));
    return;
  }
}

void PopupShop::SetDisableBtnAds() {
  if (GameMananger::Ins) mData = GameMananger::Ins->mData;
  if (engine::Button* button = mBtnAds.get()) button->interactable = skins::FreeCoinsOffered(mData);
}

void PopupShop::OnClickBtnAds() {
  // The callback holds a Ref and not a bare this, since the video may end after the shop has gone.
  const bool shown = screens::ShowGift(
      [self = engine::Ref<PopupShop>(this)](int state, int type, int typeInGame) {
        if (PopupShop* shop = self.get()) shop->OnCallbackAds(state, type, typeInGame);
      },
      kVideoTag);
  if (!shown) screens::Toast(screens::kNoVideo);
}

void PopupShop::OnCallbackAds(int state, int /*type*/, int /*typeInGame*/) {
  // States other than the two handled here, such as ADS_S_WILL_SHOW_C, neither pay nor show a
  // message.
  if (state == screens::ADS_S_COM_C) {
    GameMananger::AddCoins(kVideoCoins);
    screens::GemChanged();
    const engine::Button* button = mBtnAds.get();
    screens::FlyCoins(kCoinIcons, button ? button->transform().position() : glm::vec3(0.0f));
  } else if (state == screens::ADS_S_NOT_COM_C) {
    screens::Toast(screens::kNotWatched);
  }
}

void PopupShop::ClearTab() {
  for (const auto& tab : mListTab)
    if (engine::GameObject* object = tab.get()) engine::Destroy(object);
  for (const auto& dot : mListDot)
    if (engine::GameObject* object = dot.get()) engine::Destroy(object);
  mListTab.clear();
  mListDot.clear();
}

void PopupShop::CreateDots() {
  engine::GameObject* dotTemplate = mDot.get();
  engine::RectTransform* parent = mParentDots.get();
  if (!dotTemplate || !parent) return;
  // Centres the row on its parent: three dots land at -56, 0 and 56, four at -84, -28, 28 and 84.
  for (int i = 0; i < mMaxTab; ++i) {
    engine::GameObject* dot = engine::Instantiate(*dotTemplate, &parent->transform());
    constexpr float kDotStep = 56.0f;
    if (auto* rect = dot->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({(static_cast<float>(i) - 0.5f * static_cast<float>(mMaxTab - 1)) * kDotStep, 0.0f});
    dot->SetActive(true);
    mListDot.emplace_back(dot);
  }
}

void PopupShop::Close() { screens::Popups()->Hide<PopupShop>(nullptr); }

