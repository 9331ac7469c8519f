#pragma once
// The settings popup: the game sounds and the device's vibration, each switched on and off with
// one press, applied at once and stored (the sound switch as the sound manager keeps it, the
// vibration switch in the player's encrypted data, which the vibration calls read). An icon and
// a caption for each state of each switch. While open the home controls and the level progress
// are away; closing brings them back.
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "ui/menus/Panel.h"

class PopupSetting : public Panel {
  ENGINE_COMPONENT(PopupSetting)

 public:
  engine::Ref<engine::GameObject> mIconAudioOn, mTxtAudioOn, mIconAudioOff, mTxtAudioOff;
  engine::Ref<engine::GameObject> mIconVibrationOn, mTxtVibrationOn, mIconVibrationOff, mTxtVibrationOff;

  PopupSetting() = default;
  void Fields(auto& v) {
    Panel::Fields(v);
    v(mIconAudioOn, mTxtAudioOn, mIconAudioOff, mTxtAudioOff);
    v(mIconVibrationOn, mTxtVibrationOn, mIconVibrationOff, mTxtVibrationOff);
  }

  // Shows the icon and caption of each switch's state and applies the sound switch.
  void UpdateUI();
  // Flips the stored sound switch.
  void OnClickBtnAudio();
  // Flips the stored vibration switch.
  void OnClickVibration();
  // Hides the popup one frame later.
  void OnClickCLose();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool closing_ = false;  // the hide is on its way
};
