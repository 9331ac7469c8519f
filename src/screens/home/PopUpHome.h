#pragma once
// The home screen's logic on the HUD controls while a level waits for its first touch: the level
// number and the strip of five level icons, the income and runner upgrades (bought with coins or,
// on steps marked for it, by a rewarded video), and the timed-reward countdown and its claim.
// Installs its handlers on the level manager's events when it wakes and removes them when it
// goes; exists once per run, on the HUD.
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/home/IconLevel.h"

class PopUpHome : public engine::Component {
  ENGINE_COMPONENT(PopUpHome)

 public:
  static constexpr int kRunnerVideoTag = 5;
  static constexpr int kIncomeVideoTag = 6;
  // A second press of a buy button this soon (unscaled seconds) after a purchase is ignored.
  static constexpr float kBuyRepeatGuard = 0.35f;

  static inline engine::Ref<PopUpHome> Ins;

  std::vector<engine::Ref<IconLevel>> allIconLevels;
  engine::Ref<engine::Text> txtBonusDiamond, txtBonusLevel, txtLevel, txtLevelRunner, txtLevelIncome, textIncome,
      txtCostIncome, txtCostRunner, txtTime, txtRunner;
  engine::Ref<engine::Transform> transCostIncome, transCostRunner, watchVideoIncome, watchVideoRunner;
  engine::Ref<engine::Button> btnRewardTime;
  engine::Ref<engine::Component> anim;  // attention pulse of the timed-reward button

  PopUpHome() = default;
  void Fields(auto& v) {
    v(allIconLevels, txtBonusDiamond, txtBonusLevel, txtLevel, txtLevelRunner, txtLevelIncome, textIncome, txtCostIncome,
      txtCostRunner, txtTime, txtRunner, transCostIncome, transCostRunner, watchVideoIncome, watchVideoRunner,
      btnRewardTime, anim);
  }

  // The level label and strip for `level`.
  void Load(int level);
  void LoadIncome();
  void LoadRunner();
  void OnClickReward();
  void OnCallbackAds(int state, int type, int typeInGame);

  // The first icon's number for `level`: the block 5m + 1 .. 5m + 5 that holds it.
  static int FirstIconOf(int level);

  void Awake() override;
  void OnDestroy() override;

 private:
  struct HandlerIds {
    int time = 0, ready = 0, start = 0, reset = 0, next = 0, income = 0, runner = 0;
  };
  void BuyIncome();
  void BuyRunner();
  void ShowCountdown(float remaining);
  void ShowFreeCoinsOffer();
  // False when a purchase was made within the repeat guard (the press is ignored).
  bool AcceptBuyPress();
  void ClampStoredSteps();

  HandlerIds handlers_;
  double lastPurchase_ = -1e9;
};
