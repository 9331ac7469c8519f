/*
 * Places its top and bottom blocks clear of the insets on each showing, then plays the sound and
 * starts the delayed ad request.
 */
#include "screens/ends/PopupGameOver.h"

#include <algorithm>

#include "flow/GameMananger.h"
#include "platform/time/Routine.h"
#include "screens/common/ScreenCalls.h"

namespace {

constexpr float kInterstitialWait = 0.5f;

engine::Routine AskForInterstitial() {
  co_await engine::WaitForSeconds(kInterstitialWait);
  // Asked as a request, so the ad manager's minimum interval between interstitials is not applied.
  screens::ShowFull({}, true, -1);
}

}  // namespace

// Divides by the smaller scale: with scales 2 and 1.5, 300 becomes 200. A scale of zero or less
// returns the value unchanged.
float PopupGameOver::Convert(float valuae) const {
  const float k = std::min(sx, sy);
  return k > 0.0f ? valuae / k : valuae;
}

void PopupGameOver::OnEnable() {
  sx = screens::ScaleX();
  sy = screens::ScaleY();
  // Insets are divided by k, the margins are not: a top block 300 high with k = 2 and an inset of
  // 100 lands at -150 - 50 - 400 = -600.
  const float k = std::min(sx, sy);
  if (engine::RectTransform* top = mTop.get())
    top->SetAnchoredPosition({0.0f, -0.5f * top->size().y - screens::TopInset() / k - 400.0f});
  if (engine::RectTransform* bottom = mBottom.get())
    bottom->SetAnchoredPosition({0.0f, (screens::BottomInset() + screens::BannerHeight()) / k + 250.0f});
  screens::PlaySound("lose");
  StartCoroutine(AskForInterstitial());
}

void PopupGameOver::OnClickBtnRestart() { GameMananger::ResetGame(); }
