#pragma once
// The skin won from the timed reward: a locked skin (skin 6 on the first calendar day while it is
// locked, else a random one) is unlocked for good and worn at once.
#include <optional>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "progression/skins/DataShopSkin.h"
#include "ui/menus/Panel.h"

class PopUpGetSkin : public Panel {
  ENGINE_COMPONENT(PopUpGetSkin)

 public:
  static constexpr int kFirstDaySkin = 6;

  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::UiImage> imgTrail;
  DataShopSkin mData;
  std::optional<Item> idRandom;

  PopUpGetSkin() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(btnClose, imgTrail);
  }

  void Awake() override;
  void OnEnable() override;
};
