#pragma once
// The win screen: counts the level's coins and adds the income bonus, swings an arrow over the
// multiplier scale until the player taps (after at least a second), then offers the multiplied
// amount once more for a rewarded video, and grows the next-level button in two seconds later.
// The multiplied amount is paid only by the video. Shown through PopupUI; a full-screen panel,
// so it takes every press while open.
#include <functional>

#include "platform/core/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ends/ArrowSwing.h"
#include "screens/ends/TypeReward.h"
#include "ui/menus/Panel.h"

class PopupWinGame : public Panel {
  ENGINE_COMPONENT(PopupWinGame)

 public:
  static constexpr int kVideoTag = 3;

  float sx = 1.0f, sy = 1.0f;
  engine::Ref<engine::RectTransform> mTop, mBottom;
  engine::Ref<engine::Transform> OpenAds;  // the watch-video button (Button + CanvasGroup)
  engine::Ref<engine::Text> txtCollect, txtTotalCollect, txtRewardBonus, txtDiamondCollect, txtBonusCollect;
  engine::Ref<engine::Transform> arrowReward;
  engine::Ref<engine::Transform> InitPos;
  engine::Ref<engine::Transform> nextLevel;
  engine::Ref<engine::Transform> diamondReward;
  int _reward = 0;
  engine::Ref<ArrowSwing> anim;
  std::function<void()> actionUpdate;

  PopupWinGame() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(mTop, mBottom, OpenAds, txtCollect, txtTotalCollect, txtRewardBonus, txtDiamondCollect, txtBonusCollect,
      arrowReward, InitPos, nextLevel, diamondReward, anim);
  }

  // Counts `reward` (already added to the balance by the caller), adds the income bonus to the
  // balance, starts the coin flight, the arrow and the tap wait.
  void Load(int reward);
  void OnClickBtnNextLv();
  void OnClickAdsReward();
  void OnCallbackAds(int state, int type, int typeInGame);
  // The zone of the arrow angle; multiplies _reward by it.
  TypeReward RewardGame(float rotation);
  void OpenNextLevel();
  float Convert(float valuae) const;

  // The zone of the last tap, and whether the multiplied video has paid.
  TypeReward lastZone() const { return lastZone_; }
  bool videoPaid() const { return videoPaid_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Layout();
  void TapWait();
  void StopArrow();

  float timer_ = 0.0f;
  float delay_ = 1.0f;
  TypeReward lastZone_ = TypeReward::X1;
  bool videoPaid_ = false;
};
