/*
 * Passes the clicked element's sound name to the live AudioMananger; without one, the click just
 * logs a warning.
 */
#include "audio/ButtonSound.h"

#include "audio/AudioMananger.h"
#include "platform/core/Log.h"

void ButtonSound::OnPointerClick(engine::PointerEventData& /*data*/) {
  if (AudioMananger::Ins == nullptr) {
    engine::Debug::LogWarning("ButtonSound: no AudioMananger; '" + sound + "' not played");
    return;
  }
  AudioMananger::Ins->PlaySound(sound);
}
