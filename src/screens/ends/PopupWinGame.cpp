/*
 * Runs the win screen in stages through actionUpdate: Load sets the amounts and arms TapWait, and
 * a tap runs StopArrow, which multiplies _reward, ends the wait and schedules the next-level
 * button. The stages share _reward: reward plus bonus after Load, the multiplied total after the
 * tap, and then the amount a completed video pays. Load therefore has to come before the tap, and
 * the tap before the video, whose button stays hidden until StopArrow.
 */
#include "screens/ends/PopupWinGame.h"

#include <cmath>
#include <string>

#include "flow/GameMananger.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/common/ScreenCalls.h"
#include "screens/common/UpgradeSteps.h"

namespace {

constexpr int kWinCoinIcons = 100;
constexpr float kTapDelay = 1.0f;
constexpr float kNextLevelDelay = 2.0f;

void SetActive(const engine::Ref<engine::Transform>& transform, bool active) {
  if (engine::Transform* t = transform.get()) t->gameObject().SetActive(active);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
glm::vec3 PositionOf(const engine::Ref<engine::Transform>& transform) {
  const engine::Transform* t = transform.get();
  return t ? t->position() : glm::vec3(0.0f);
}

}  // namespace


float PopupWinGame::Convert(float valuae) const {
  const float k = std::min(sx, sy);
  return k > 0.0f ? valuae / k : valuae;
}

// Undoes the disabled, half-transparent state a paid video leaves on the button, so the next
// showing starts with a usable one.
void PopupWinGame::OnEnable() {
  if (engine::Transform* ads = OpenAds.get()) {
    if (auto* button = ads->gameObject().GetComponent<engine::Button>()) button->interactable = true;
    if (auto* group = ads->gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
  }
  Layout();
}

void PopupWinGame::Layout() {
  sx = screens::ScaleX();
  sy = screens::ScaleY();
  const float k = std::min(sx, sy);
  if (engine::RectTransform* top = mTop.get())
    top->SetAnchoredPosition({0.0f, -0.5f * top->size().y - screens::TopInset() / k - 320.0f});
  // With k = 2, a bottom inset of 60 and a banner of 100 give 80 + 220 = 300.
  if (engine::RectTransform* bottom = mBottom.get())
    bottom->SetAnchoredPosition({0.0f, (screens::BottomInset() + screens::BannerHeight()) / k + 220.0f});
}

void PopupWinGame::Load(int reward) {
  const int incomeLevel = engine::PlayerPrefs::GetInt(GameMananger::KEY_Reward_Income, 1);
  // Without a game manager the percent is 0, so the bonus is 0 and the reward stands alone.
  const int percent = GameMananger::Ins ? upgrades::IncomeBonusPercent(GameMananger::Ins->cfgLevel, incomeLevel) : 0;
  const int bonusCoins = upgrades::BonusCoins(reward, percent);
  // A reward of 50 at 10 percent gives a bonus of 5 and a _reward of 55.
  _reward = reward + bonusCoins;
  videoPaid_ = false;
  lastZone_ = TypeReward::X1;
  // Only the bonus is added: the caller has already paid the reward, and adding _reward would pay
  // it twice.
  GameMananger::AddCoins(bonusCoins);
  SetActive(OpenAds, false);
  SetActive(diamondReward, false);
  SetActive(nextLevel, false);
  if (engine::Text* bonus = txtRewardBonus.get()) bonus->gameObject().SetActive(false);
  SetText(txtDiamondCollect, std::to_string(reward));
  SetText(txtBonusCollect, std::string("+").append(std::to_string(percent)).append("% income"));
  SetText(txtCollect, std::to_string(reward));
  screens::FlyCoins(kWinCoinIcons, PositionOf(InitPos), screens::GemChanged);
  if (ArrowSwing* swing = anim.get()) swing->SetEnabled(true);
  timer_ = 0.0f;
  delay_ = kTapDelay;
  actionUpdate = [this] { TapWait(); };
  SetText(txtTotalCollect, std::to_string(_reward));
}

void PopupWinGame::Update() {
  if (actionUpdate) actionUpdate();
}

void PopupWinGame::TapWait() {
  timer_ += engine::Time::unscaledDeltaTime();
  // A press during the first second is dropped, not remembered; the player has to press again once
  // the delay is over.
  if (timer_ < delay_ || !engine::Input::GetMouseButtonDown(0)) return;
  StopArrow();
}

void PopupWinGame::StopArrow() {
  screens::PlaySound("mnG1");
  if (engine::Transform* badge = diamondReward.get()) {
    badge->gameObject().SetActive(true);
    engine::Tweens::Scale(*badge, 1.0f, 1.0f).SetUpdate(true);
  }
  // Stopped before the angle is read, so the arrow rests at the angle that decides the zone.
  if (ArrowSwing* swing = anim.get()) swing->SetEnabled(false);
  float angle = 0.0f;
  if (const engine::Transform* arrow = arrowReward.get()) angle = arrow->localEulerAngles().z;
  // Brings the angle into the 0..360 range ZoneOfAngle expects: -30 becomes 330, and 330 goes
  // through 690 back to 330.
  angle = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
  // Has to come before the bonus text is set, which shows the multiplied _reward.
  RewardGame(angle);
  // Ends the tap wait, so a later press cannot multiply _reward a second time.
  actionUpdate = nullptr;
  if (engine::Text* bonus = txtRewardBonus.get()) {
    bonus->gameObject().SetActive(true);
    bonus->SetText(std::to_string(_reward));
  }
  Invoke("OpenNextLevel", kNextLevelDelay, [this] { OpenNextLevel(); });
  SetActive(OpenAds, true);
}

TypeReward PopupWinGame::RewardGame(float rotation) {
  lastZone_ = ZoneOfAngle(rotation);
  // Multiplies in place, so it may run once per Load: 55 in the x4 zone becomes 220.
  _reward *= Multiplier(lastZone_);
  return lastZone_;
}

void PopupWinGame::OpenNextLevel() {
  engine::Transform* button = nextLevel.get();
  if (!button) return;
  button->gameObject().SetActive(true);
  // Starts from nothing, so the tween has a size to grow through.
  button->SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(*button, 1.0f, 1.0f).SetUpdate(true);
}

void PopupWinGame::OnClickBtnNextLv() { GameMananger::NextLevel(); }

void PopupWinGame::OnClickAdsReward() {
  const bool shown = screens::ShowGift(
      [self = engine::Ref<PopupWinGame>(this)](int state, int type, int typeInGame) {
        if (PopupWinGame* popup = self.get()) popup->OnCallbackAds(state, type, typeInGame);
      },
      kVideoTag);
  if (!shown) screens::Toast(screens::kNoVideo);
}

void PopupWinGame::OnCallbackAds(int state, int /*type*/, int typeInGame) {
  if (state == screens::ADS_S_COM_C && typeInGame == kVideoTag) {
    if (engine::Transform* ads = OpenAds.get()) {
      if (auto* button = ads->gameObject().GetComponent<engine::Button>()) button->interactable = false;
      if (auto* group = ads->gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 0.5f;
    }
    // Paid on top of what the balance already got: with a reward of 50, a bonus of 5 and x4, the
    // video adds 220 for 275 in all.
    GameMananger::AddCoins(_reward);
    videoPaid_ = true;
    screens::FlyCoins(kWinCoinIcons, PositionOf(diamondReward), screens::GemChanged);
  } else if (state == screens::ADS_S_NOT_COM_C) {
    screens::Toast(screens::kNotWatched);
  }
}

