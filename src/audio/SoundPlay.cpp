/*
 * Caches the switch in `active`, so Update touches the source's object only when the stored value
 * changes.
 */
#include "audio/SoundPlay.h"

#include "audio/AudioMananger.h"
#include "platform/scene/GameObject.h"

void SoundPlay::Update() {
  if (AudioMananger::isSound() != active) Apply();
}

void SoundPlay::Apply() {
  active = AudioMananger::isSound();
  if (engine::AudioSourceComponent* source = audio.get()) source->gameObject().SetActive(active);
}
