/*
 * Runs one showing of the gift box, from a free pick through optional video picks to the win
 * screen. OnEnable starts a new round; the first tap sets freeOpened_, pays through Award and
 * turns the remaining closed banks to video. A finished video comes back through OnCallbackAds and
 * pays a still closed bank through the same Award. The next-level button appears with the free
 * pick.
 */
#include "screens/gift/PopupGift.h"

#include <algorithm>
#include <string>

#include "flow/GameMananger.h"
#include "flow/content/Tuning.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "screens/common/ScreenCalls.h"
#include "screens/ends/PopupWinGame.h"
#include "seams/Seams.h"
#include "ui/menus/PopupUI.h"

namespace {
// Distances of the top and bottom groups from the screen's edges, design units.
constexpr float kTopMargin = 320.0f;
constexpr float kBottomMargin = 100.0f;
}  // namespace

// Turns screen pixels into design units by the smaller scale, read afresh on each call: 60 at
// scales 1.5 and 2.0 gives 40.
float PopupGift::Convert(float valuae) {
  sx = screens::ScaleX();
  sy = screens::ScaleY();
  const float k = std::min(sx, sy);
  return k > 0.0f ? valuae / k : valuae;
}

void PopupGift::OnEnable() {
  freeOpened_ = false;
  if (engine::Transform* next = btnNextLevel.get()) {
    next->SetLocalScale(glm::vec3(0.0f));
    next->gameObject().SetActive(false);
  }
  for (const engine::Ref<ItemPigGift>& pig : mItempigs)
    if (ItemPigGift* bank = pig.get()) bank->ResetItem();
  // The margin is already in design units, so only the inset is converted: height 200 and inset 60
  // at scale 1.5 give -100 - 40 - 320 = -460.
  if (engine::RectTransform* top = mTop.get())
    top->SetAnchoredPosition({0.0f, -0.5f * top->size().y - Convert(screens::TopInset()) - kTopMargin});
  if (engine::RectTransform* bottom = mBot.get())
    bottom->SetAnchoredPosition(
        {0.0f, 0.5f * bottom->size().y + Convert(screens::BottomInset() + screens::BannerHeight()) + kBottomMargin});
}

void PopupGift::OnClickBtnPig(ItemPigGift& img) {
  if (freeOpened_ || img.IsPigOpen()) return;
  freeOpened_ = true;
  OpenNextLevel();
  // Award must come before the loop: it marks this bank open, which keeps its own video button
  // from being offered.
  Award(img);
  for (const engine::Ref<ItemPigGift>& pig : mItempigs)
    if (ItemPigGift* bank = pig.get(); bank && !bank->IsPigOpen()) bank->ActiveAdsPig();
}

void PopupGift::OnClickBtnPigAds(ItemPigGift& img) {
  if (img.IsPigOpen()) return;
  const bool shown = screens::ShowGift(
      [self = engine::Ref<PopupGift>(this), bank = engine::Ref<ItemPigGift>(&img)](int state, int, int) {
        PopupGift* popup = self.get();
        ItemPigGift* pig = bank.get();
        if (popup && pig) popup->OnCallbackAds(*pig, state);
      },
      kVideoTag);
  if (!shown) screens::Toast(screens::kNoVideo);
}

void PopupGift::OnCallbackAds(ItemPigGift& img, int state) {
  if (state == screens::ADS_S_COM_C) {
    if (img.IsPigOpen()) return;  // a bank pays once
    Award(img);
    if (engine::Button* ads = img.btnAdsPig.get()) ads->gameObject().SetActive(false);
  } else if (state == screens::ADS_S_NOT_COM_C) {
    screens::Toast(screens::kNotWatched);
  }
}

void PopupGift::Award(ItemPigGift& img) {
  // With the default table a draw of 15 is above 11.6 and within 19.2, so it wins 300.
  const int prize = tuning.PrizeFor(world().random().Range(0.0f, 100.0f));
  img.SetItem(std::to_string(prize));
  GameMananger::AddCoins(prize);
  screens::FlyCoins(tuning.coinIcons, img.transform().position(), [] { screens::GemChanged(); });
}

void PopupGift::OpenNextLevel() {
  engine::Transform* button = btnNextLevel.get();
  if (!button) return;
  button->gameObject().SetActive(true);
  // Scale 0 keeps the button invisible through the delay; by default it is full size 1.5 s after
  // the free pick.
  button->SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(*button, 1.0f, tuning.nextLevelGrow).SetDelay(tuning.nextLevelDelay).SetUpdate(true);
}

void PopupGift::OnClickBtnNextLv() {
  // A press after leaving would otherwise add the level reward a second time.
  if (!gameObject().activeInHierarchy()) return;  // already left
  PopupUI* menu = screens::Popups();
  menu->Hide<PopupGift>(nullptr);
  PopupWinGame* win = nullptr;
  menu->Show<PopupWinGame>(win, nullptr, PopupUI::ShowType::DissmissCurrent);
  const int reward = Tuning::Get().economy.levelReward;
  GameMananger::AddCoins(reward);
  if (win) win->Load(Seams::Get().crowd->LevelDiamonds() + reward);
}
