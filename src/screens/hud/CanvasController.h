#pragma once
// The always-present screen layer: settings and shop buttons and the coin counter along the top,
// the income and runner upgrade buttons, the timed-reward button, the drag-to-play hint, the
// level progress and the top and bottom bars. In the home state (a level waiting for its first
// touch) the controls are on screen; HideUI slides them off the edges in 0.2 s (play started, or
// a popup covering the screen) and AppearUI brings them back. Laid out in design units of the
// 1080 x 1920 portrait reference, clear of the safe-area insets and the banner.
//
// One instance, kept across scene loads; a later copy retires itself. Main thread only.
#include "platform/core/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/singletons/SingletonX.h"

class CanvasController : public SingletonX<CanvasController> {
  ENGINE_COMPONENT(CanvasController)

 public:
  engine::Ref<engine::Transform> LevelProcess;
  engine::Ref<engine::RectTransform> mBtnSetting, mBtnShop, mUICoin, mUILevel, mBtnRunner, mBtnInCome, mUIDrag;
  engine::Ref<engine::RectTransform> mTop, mTop2, mBottom;
  engine::Ref<engine::RectTransform> btnRewardTime;
  // The home screen's own parts, the level strip and the timed-reward button: hidden at once
  // while playing, with the drag hint, so the picture stays clear above the track.
  engine::Ref<engine::RectTransform> mHomeOnly;
  engine::Ref<engine::CanvasScaler> scaler;
  float sx = 1.0f, sy = 1.0f;

  CanvasController() = default;
  void Fields(auto& v) {
    v(LevelProcess, mBtnSetting, mBtnShop, mUICoin, mUILevel, mBtnRunner, mBtnInCome, mUIDrag, mTop, mTop2, mBottom,
      btnRewardTime, mHomeOnly, scaler);
  }

  void OnClickPlay() { HideUI(); }
  void OnClickBtnSetting();
  void OnClickBtnShop();
  void OnClickBtnRunner();
  void OnClickBtnInCome();

  void HideUI();
  void AppearUI();
  void HideUILoading();
  void AppearUILoading();
  void OpenProcessLevel(bool active);
  float Convert(float valuae) const;
  void UpdateUICHAR() {}

  // Whether the home controls are (or are sliding) on screen.
  bool isHome() const { return home_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceBars();
  void Slide(bool appear);

  bool home_ = true;
};
