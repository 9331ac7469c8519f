/*
 * Asks for a rewarded video and pays from its callback, only when the state reports completion; a
 * video that cannot be shown and one not watched each get their own toast.
 */
#include "screens/ends/PopUpAdsReward.h"

#include "flow/GameMananger.h"
#include "platform/scene/GameObject.h"
#include "screens/common/ScreenCalls.h"
#include "ui/menus/PopupUI.h"

namespace {
constexpr int kCoinIcons = 10;
}

void PopUpAdsReward::OnClick() {
  // The callback holds a Ref instead of a bare pointer, so an answer arriving after the panel is
  // gone does nothing.
  const bool shown = screens::ShowGift(
      [self = engine::Ref<PopUpAdsReward>(this)](int state, int type, int typeInGame) {
        if (PopUpAdsReward* popup = self.get()) popup->OnCallbackAds(state, type, typeInGame);
      },
      kVideoTag);
  if (!shown) screens::Toast(screens::kNoVideo);
}

void PopUpAdsReward::OnCallbackAds(int state, int /*type*/, int /*typeInGame*/) {
  if (state == screens::ADS_S_COM_C) {
    GameMananger::AddCoins(reward);
    const engine::Button* button = btnAdsReward.get();
    // The balance is already raised; the flight has ten icons whatever the reward.
    screens::FlyCoins(kCoinIcons, button ? button->transform().position() : glm::vec3(0.0f), screens::GemChanged);
  } else if (state == screens::ADS_S_NOT_COM_C) {
    screens::Toast(screens::kNotWatched);
  }
}

void PopUpAdsReward::Close() { screens::Popups()->Hide<PopUpAdsReward>(nullptr); }
