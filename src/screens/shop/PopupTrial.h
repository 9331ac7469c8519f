#pragma once
// The skin trial offered after some won levels: a random locked skin worn for the next two level
// ends in exchange for a rewarded video; declining (its button grows in after two seconds) or
// finishing leads on to the win screen with the level reward. With no locked skin it leads on at
// once.
#include <optional>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "progression/skins/DataShopSkin.h"
#include "ui/menus/Panel.h"

class PopupTrial : public Panel {
  ENGINE_COMPONENT(PopupTrial)

 public:
  static constexpr int kVideoTag = -1;
  static constexpr int kTrialLevelEnds = 2;

  engine::Ref<engine::Button> btnAds, btnClose;
  engine::Ref<engine::UiImage> imgTrail;
  DataShopSkin mData;
  std::optional<Item> idRandom;
  int random = 0;

  PopupTrial() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(btnAds, btnClose, imgTrail);
  }

  void onClick();
  void OnCallbackAds(int state, int type, int typeInGame);
  void ShowCancel();
  void onNextLevel();

  void OnEnable() override;
};
