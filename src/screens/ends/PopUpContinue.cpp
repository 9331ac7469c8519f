/*
 * Ties the game clock to the panel: the time scale is 0 while it is enabled and is set to 1 on
 * disabling, whatever it was before.
 */
#include "screens/ends/PopUpContinue.h"

#include "platform/time/Time.h"
#include "screens/common/ScreenCalls.h"
#include "ui/menus/PopupUI.h"

void PopUpContinue::OnEnable() { engine::Time::SetTimeScale(0.0f); }

void PopUpContinue::OnDisable() { engine::Time::SetTimeScale(1.0f); }

void PopUpContinue::Start() {
  if (engine::Button* yes = btnYes.get()) yes->onClick.AddListener([] { screens::Popups()->Hide<PopUpContinue>(nullptr); });
  if (engine::Button* no = btnNo.get()) no->onClick.AddListener([] {});
}
