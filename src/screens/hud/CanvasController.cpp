/*
 * Lays out the screen layer and moves its controls between the home and playing states. Awake
 * claims the single instance and reads the screen scales, which Start then needs to place the
 * bars; banner events place them again later. HideUI and AppearUI both go through Slide, which
 * records the state in home_. Button presses do no work here: they open a popup or raise an event
 * of the level manager.
 */
#include "screens/hud/CanvasController.h"

#include <algorithm>
#include <string>

#include "flow/GameMananger.h"
#include "platform/tween/Tweens.h"
#include "seams/Ads.h"
#include "seams/Seams.h"
#include "screens/common/ScreenCalls.h"
#include "ui/events/EventDispatcher.h"

namespace {

constexpr float kSlideSeconds = 0.2f;

struct SlideTargets {
  float hidden;
  float shown;
};
// Anchored positions in design units. To hide, the setting button moves left, the shop button and
// coin counter move right, and both upgrade buttons drop by 800.
constexpr SlideTargets kSetting{-200.0f, 94.0f};
constexpr SlideTargets kShop{200.0f, -100.0f};
constexpr SlideTargets kCoin{200.0f, -178.8f};
constexpr SlideTargets kUpgrade{-800.0f, 0.0f};

void SlideX(const engine::Ref<engine::RectTransform>& rect, float x) {
  if (engine::RectTransform* r = rect.get()) engine::Tweens::AnchorPosX(r->AnchoredAccess(), x, kSlideSeconds, r).SetUpdate(true);
}
void SlideY(const engine::Ref<engine::RectTransform>& rect, float y) {
  if (engine::RectTransform* r = rect.get()) engine::Tweens::AnchorPosY(r->AnchoredAccess(), y, kSlideSeconds, r).SetUpdate(true);
}

}  // namespace


void CanvasController::Awake() {
  // A later copy stops here, before it touches its scaler.
  if (!RegisterInstance(true)) return;
  sx = screens::ScaleX();
  sy = screens::ScaleY();
  // Follows the axis with the smaller scale, the same one Convert divides by: 1.0 across and 1.25
  // down matches the width.
  if (engine::CanvasScaler* s = scaler.get()) s->matchWidthOrHeight = sx < sy ? 0.0f : 1.0f;
}

void CanvasController::Start() { PlaceBars(); }

float CanvasController::Convert(float valuae) const {
  // Pixels to design units: 60 at a smaller scale of 1.5 gives 40. A scale of zero or less returns
  // the value unchanged.
  const float k = std::min(sx, sy);
  return k > 0.0f ? valuae / k : valuae;
}

void CanvasController::PlaceBars() {
  const float k = std::min(sx, sy);
  const float top = screens::TopInset() / k;
  const float bottom = (screens::BottomInset() + screens::BannerHeight()) / k;
  if (engine::RectTransform* bar = mTop.get()) {
    // Half the bar's height plus the inset, downward: height 200 and a converted inset of 40 give
    // -140. The second top bar takes the same position whatever its own height.
    const glm::vec2 position{0.0f, -0.5f * bar->size().y - top};
    bar->SetAnchoredPosition(position);
    if (engine::RectTransform* second = mTop2.get()) second->SetAnchoredPosition(position);
  }
  // Inset and banner height lift the bar together, with 50 units of clearance on top.
  if (engine::RectTransform* bar = mBottom.get())
    bar->SetAnchoredPosition({0.0f, 0.5f * bar->size().y + bottom + 50.0f});
}

void CanvasController::Slide(bool appear) {
  // Set at once, so isHome tells where the controls are heading, not whether the slide has ended.
  home_ = appear;
  SlideX(mBtnSetting, appear ? kSetting.shown : kSetting.hidden);
  SlideX(mBtnShop, appear ? kShop.shown : kShop.hidden);
  SlideX(mUICoin, appear ? kCoin.shown : kCoin.hidden);
  SlideY(mBtnRunner, appear ? kUpgrade.shown : kUpgrade.hidden);
  SlideY(mBtnInCome, appear ? kUpgrade.shown : kUpgrade.hidden);
  // These two have no slide and switch immediately.
  if (engine::RectTransform* drag = mUIDrag.get()) drag->gameObject().SetActive(appear);
  if (engine::RectTransform* home = mHomeOnly.get()) home->gameObject().SetActive(appear);
}

void CanvasController::HideUI() { Slide(false); }
void CanvasController::AppearUI() { Slide(true); }

// Switches whole bars off without touching home_, so the home state outlasts a loading screen.
void CanvasController::HideUILoading() {
  if (engine::RectTransform* bar = mBottom.get()) bar->gameObject().SetActive(false);
  if (engine::RectTransform* bar = mTop.get()) bar->gameObject().SetActive(false);
}

void CanvasController::AppearUILoading() {
  if (engine::RectTransform* bar = mBottom.get()) bar->gameObject().SetActive(true);
  if (engine::RectTransform* bar = mTop.get()) bar->gameObject().SetActive(true);
}

void CanvasController::OpenProcessLevel(bool active) {
  if (engine::Transform* progress = LevelProcess.get()) progress->gameObject().SetActive(active);
}

void CanvasController::OnClickBtnSetting() { Seams::Get().popups->Show(Popup::PopupSetting); }

void CanvasController::OnClickBtnShop() { Seams::Get().popups->Show(Popup::PopupShop); }

void CanvasController::OnClickBtnRunner() {
  // PopUpHome subscribes to this event and runs the purchase; with no subscriber the press does
  // nothing.
  if (GameMananger::actionLevelUpRunner.HasSubscribers()) GameMananger::actionLevelUpRunner.Raise();
}

void CanvasController::OnClickBtnInCome() {
  if (GameMananger::actionLevelUpIncome.HasSubscribers()) GameMananger::actionLevelUpIncome.Raise();
}

// The banner's height is known only once it shows, which is after the HUD first started.
void CanvasController::OnEnable() {
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.AddListener(EventKey::UPDATE_UI_CHAR, PlainCallback{this, &CanvasController::UpdateUICHAR});
  bus.AddListener(std::string(IAds::KEY_VISIBLE_BANNER), PlainCallback{this, &CanvasController::PlaceBars});
  bus.AddListener(std::string(IAds::KEY_INVISIBLE_BANNER), PlainCallback{this, &CanvasController::PlaceBars});
}

// Mirrors OnEnable line by line: a listener added there needs its removal here, or the bus would
// go on calling a disabled object.
void CanvasController::OnDisable() {
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.RemoveListener(EventKey::UPDATE_UI_CHAR, PlainCallback{this, &CanvasController::UpdateUICHAR});
  bus.RemoveListener(std::string(IAds::KEY_VISIBLE_BANNER), PlainCallback{this, &CanvasController::PlaceBars});
  bus.RemoveListener(std::string(IAds::KEY_INVISIBLE_BANNER), PlainCallback{this, &CanvasController::PlaceBars});
}

