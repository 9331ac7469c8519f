#pragma once
// Plays every gameplay and interface sound of the game. Sounds are asked for by name: every
// source of SoundGame whose object carries that name plays. Four very frequent effects
// (member death, trap death, diamond pop, jump) come from pools of copies made once, so that
// several can overlap; a request finding its pool empty is dropped. Three footstep loops
// follow the size of the crowd. One stored switch, "KeySound" (1 = on), silences all of it.
//
// One live instance, `Ins`, registered when it is created and kept across scene loads (its
// object must be a root object); a second instance retires itself at once (it goes inactive
// and is destroyed at the end of the frame, see SingletonX). Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundQueue.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"
#include "ui/singletons/SingletonX.h"

class AudioMananger final : public SingletonX<AudioMananger> {
  ENGINE_COMPONENT(AudioMananger)

 public:
  using Source = engine::Ref<engine::AudioSourceComponent>;

  // Returns a playing pooled copy to its pool once it has stopped.
  struct PoolWatcher {
    Source copy;
    SoundQueue* pool = nullptr;
  };

  // The live instance, or nullptr (also answered by Instance()).
  static AudioMananger* Ins;
  // Preference key of the sound switch.
  static const std::string Key_Sound;

  // --- Set before the object is first activated (the pools are filled then) ---------------
  // Parent of the pooled copies and of the gameplay sources: its active flag silences or
  // restores everything under it at once.
  engine::Ref<engine::GameObject> transSound;
  Source soundTrapDie;  // template of the trap-death copies
  int initSoundDie = 0;
  Source sound;  // template of the member-death copies
  int initSoundPop = 0;
  Source soundJump;  // template of the jump copies
  int initSoundJump = 0;
  Source soundGem;  // template of the diamond-pop copies
  int initSoundPopGem = 0;
  // Exactly three footstep loops: a single runner, a small group (2 to 3), a crowd.
  std::vector<Source> soundFootStep;
  // The named sounds; each source's object name is the name callers ask for.
  std::vector<Source> SoundGame;

  // --- Filled at creation -------------------------------------------------------------------
  SoundQueue soundDie;        // idle trap-death copies
  SoundQueue soundPop;        // idle member-death copies
  SoundQueue allSoundJump;    // idle jump copies
  SoundQueue allSoundPopGem;  // idle diamond-pop copies
  // Watchers of the pooled copies now playing; capacity reserved for every copy at once.
  std::vector<PoolWatcher> actionUpdate;

  AudioMananger() = default;
  // Copies keep the designer's fields (references, pool sizes); pools start empty.
  // Copies keep the sources and pool sizes; their pools start empty.
  void Fields(auto& v) {
    v(transSound, soundTrapDie, initSoundDie, sound, initSoundPop, soundJump, initSoundJump, soundGem);
    v(initSoundPopGem, soundFootStep, SoundGame);
  }

  // Plays every SoundGame source named `name` from its start ("CollectGem" is not rewound).
  // Nothing when sound is off or no source has the name. O(SoundGame).
  void PlaySound(std::string_view name);
  // PlaySound(sound) once `delay` seconds of game time have passed (the time scale stops the
  // count). The switch is read when the sound finally plays. Starts one timed routine.
  void IPlaySound(float delay, std::string sound);
  // Rewinds and pauses every SoundGame source named `name`. Nothing when sound is off.
  void PauseSound(std::string_view name);

  // One copy from the member-death, trap-death, diamond-pop or jump pool. Dropped when sound
  // is off or the pool has no idle copy. O(1), no allocation. PlaySoundDieTrap logs "Die Trap".
  void PlaySoundDie();
  void PlaySoundDieTrap();
  void PlaySoundDiamond();
  void PlaySoundJump();

  // Plays the footstep loop for a crowd of `countMan` (0: up to 1, 1: 2 to 3, 2: more) and
  // stops the other two; the chosen loop already playing: nothing changes. Nothing when sound
  // is off or the footstep list does not hold three sources.
  void PlayFootStep(int countMan);
  // Stops the three footstep loops. Nothing when sound is off.
  void PauseFootStep();

  // Sets the active flag of transSound (silence during a rewarded video; apply the switch).
  void ActiveSound(bool active);
  // Flips the stored switch (1 <-> 0). Does not touch transSound: callers apply it with
  // ActiveSound(isSound()).
  static void ChangeSound();
  // Whether the stored switch is 1. One preference read from memory.
  static bool isSound();
  // Does nothing.
  void TurnOffSound() {}

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayAfter(float delay, std::string sound);
  void FillPool(SoundQueue& pool, const Source& original, int count, const char* field);
  void PlayPooled(SoundQueue& pool, std::string_view what);
  void LogStarted(std::string_view name) const;
  void RunWatchers();
  bool isRegistered() const { return Ins == this; }
};
