#pragma once
// The free-coins offer shown when an upgrade costs more than the balance: 100 coins for each
// rewarded video watched to the end. Stays open for another video until closed.
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "ui/menus/Panel.h"

class PopUpAdsReward : public Panel {
  ENGINE_COMPONENT(PopUpAdsReward)

 public:
  static constexpr int kVideoTag = 0;

  engine::Ref<engine::Button> btnAdsReward, btnCancel;
  int reward = 100;

  PopUpAdsReward() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(btnAdsReward, btnCancel, reward);
  }

  void OnClick();
  void OnCallbackAds(int state, int type, int typeInGame);
  void Close();

};
