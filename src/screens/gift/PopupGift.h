#pragma once
// The gift box that follows some won levels: a row of closed piggy banks. The first one the
// player opens is free and pays a prize from the prize table; the others then open only by a
// watched rewarded video, each for another draw. The next-level button grows in after the free
// opening and leads on to the win screen with the level reward. Shown through PopupUI; a
// full-screen panel, so it takes every press while open.
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "screens/gift/GiftTuning.h"
#include "screens/gift/ItemPigGift.h"
#include "ui/menus/Panel.h"

class PopupGift : public Panel {
  ENGINE_COMPONENT(PopupGift)

 public:
  static constexpr int kVideoTag = -1;

  engine::Ref<engine::RectTransform> mTop, mBot;
  std::vector<engine::Ref<ItemPigGift>> mItempigs;
  engine::Ref<engine::Transform> btnNextLevel;
  float sx = 1.0f, sy = 1.0f;
  GiftTuning tuning;

  PopupGift() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(mTop, mBot, mItempigs, btnNextLevel, tuning);
  }

  // The free opening of `img`; the other closed banks then offer their video button. A second
  // free opening is refused.
  void OnClickBtnPig(ItemPigGift& img);
  // Opens `img` for a watched video.
  void OnClickBtnPigAds(ItemPigGift& img);
  void OnCallbackAds(ItemPigGift& img, int state);
  void OpenNextLevel();
  // Leaves for the win screen: the level reward is added and shown with the level's diamonds.
  void OnClickBtnNextLv();
  float Convert(float valuae);

  // Whether this showing's free opening has been used.
  bool freeOpened() const { return freeOpened_; }

  void OnEnable() override;

 private:
  // Draws a prize, shows it on `img`, adds it to the balance and flies coins from the bank.
  void Award(ItemPigGift& img);

  bool freeOpened_ = false;
};
