/*
 * Shows two stored switches: a press flips the stored value, then UpdateUI reads both values back
 * and redraws each icon and caption, so the display follows the store and not the press. OnEnable
 * and OnDisable work as a pair around the HUD, putting it away and bringing it back.
 */
#include "screens/dialogs/PopupSetting.h"

#include "audio/AudioMananger.h"
#include "platform/time/Routine.h"
#include "progression/prefs/PrefData.h"
#include "screens/common/ScreenCalls.h"
#include "screens/hud/CanvasController.h"
#include "ui/menus/PopupUI.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

engine::Routine HideNextFrame() {
  co_await engine::NextFrame();
  screens::Popups()->Hide<PopupSetting>(nullptr);
}

}  // namespace

void PopupSetting::OnEnable() {
  // Cleared on each showing; left set from the last close, it would make the close button dead.
  closing_ = false;
  if (CanvasController* hud = CanvasController::Instance()) {
    hud->HideUI();
    hud->OpenProcessLevel(false);
  }
  UpdateUI();
}

void PopupSetting::OnDisable() {
  // Going with its scene: the HUD is not ours to move any more.
  if (gameObject().isDestroying()) return;
  if (CanvasController* hud = CanvasController::Instance()) {
    hud->AppearUI();
    hud->OpenProcessLevel(true);
  }
}

void PopupSetting::UpdateUI() {
  const bool vibrate = PrefData::Data::Vibrate();
  SetShown(mIconVibrationOn, vibrate);
  SetShown(mTxtVibrationOn, vibrate);
  SetShown(mIconVibrationOff, !vibrate);
  SetShown(mTxtVibrationOff, !vibrate);
  const bool sound = AudioMananger::isSound();
  SetShown(mIconAudioOn, sound);
  SetShown(mTxtAudioOn, sound);
  SetShown(mIconAudioOff, !sound);
  SetShown(mTxtAudioOff, !sound);
  // UpdateUI also runs on opening, so the audio manager is given the stored state then too, not
  // only after a press.
  if (AudioMananger::Ins) AudioMananger::Ins->ActiveSound(sound);
}

void PopupSetting::OnClickBtnAudio() {
  AudioMananger::ChangeSound();
  UpdateUI();
}

void PopupSetting::OnClickVibration() {
  // The inner call reads the switch and the outer one writes it.
  PrefData::Data::Vibrate(!PrefData::Data::Vibrate());
  UpdateUI();
}

void PopupSetting::OnClickCLose() {
  // The popup stays open until the next frame, and a second press in that gap must not start
  // another hide.
  if (closing_) return;
  closing_ = true;
  StartCoroutine(HideNextFrame());
}
