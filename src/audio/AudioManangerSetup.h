#pragma once
// The game's sound content for the one AudioMananger: its named sources, footstep loops, pool
// templates and pool sizes, all playing clips of the synthesized SoundLibrary.
#include <span>
#include <string_view>

class AudioMananger;

// The game's values come from the tuning's `sound` section (GameSoundSetup, flow/content).
struct AudioManangerSetup {
  // Copies made for each pool: at most this many of each effect sound at once.
  int initSoundDie = 0;     // trap deaths
  int initSoundPop = 0;     // member deaths
  int initSoundJump = 0;    // jumps
  int initSoundPopGem = 0;  // diamond pops
  // Trap deaths use the member-death pop, played slower and lower.
  float trapDiePitch = 1.0f;
  float footStepVolume = 1.0f;
};

// The names of the SoundGame sources, in list order: every name the game asks for.
std::span<const std::string_view> GameSoundNames();

// Builds the manager in the active scene of the current world: a root object "AudioMananger"
// with the inactive "Templates" of the pools and the holder "Sounds" (transSound) of the named
// sources and footstep loops, then activates it, which registers it, keeps it across scene
// loads and fills its pools. Returns the new manager, or the live one (and builds nothing)
// when one exists. Synthesizes the SoundLibrary on first use; about 70 objects.
AudioMananger* CreateAudioMananger(const AudioManangerSetup& setup);
