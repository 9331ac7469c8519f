#include "level/traps/HammerSound.h"

#include "audio/AudioMananger.h"

void HammerSound::PlayEff() {
  if (!AudioMananger::isSound()) return;
  if (engine::AudioSourceComponent* source = audio.get()) {
    source->SetTime(0.0);  // every strike is heard from its start
    source->Play();
  }
}
