/*
 * Copies the sound section of the shared tuning into a new setup; the tuning is loaded here if
 * nothing asked for it earlier.
 */
#include "flow/content/SoundSetup.h"

#include "flow/content/Tuning.h"

AudioManangerSetup GameSoundSetup() {
  const Tuning::Sound& sound = Tuning::Get().sound;
  AudioManangerSetup setup;
  setup.initSoundDie = sound.trapDeaths;
  setup.initSoundPop = sound.memberDeaths;
  setup.initSoundJump = sound.jumps;
  setup.initSoundPopGem = sound.diamondPops;
  setup.trapDiePitch = sound.trapDeathPitch;
  setup.footStepVolume = sound.footstepVolume;
  return setup;
}
