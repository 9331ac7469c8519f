#pragma once
// The coin counter (coins are shown as diamonds): shows the stored balance and follows it on
// every GEM_CHANGED while its object is active. A change while it is inactive is missed until
// the next GEM_CHANGED.
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class DiamondUI : public engine::Component {
  ENGINE_COMPONENT(DiamondUI)

 public:
  static inline engine::Ref<DiamondUI> Ins;
  engine::Ref<engine::Text> mTxtDiamond;

  DiamondUI() = default;
  void Fields(auto& v) {
    v(mTxtDiamond);
  }

  // The label := the stored balance in decimal.
  void UpdateUIDia();
  // Moves the shown number on by `diamonds` without touching the balance (pick-ups during a
  // level); the next GEM_CHANGED shows the balance again.
  void AddShown(int diamonds);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};
