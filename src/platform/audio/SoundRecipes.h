#pragma once
// The game's sound designs: one recipe per sound name, each composed from the synth blocks.
// Used by SoundBank; listed here so tests and tools can see every name the game may request.
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

struct SoundRecipe {
  std::string_view name;
  int sampleRate;
  SampleFormat format;
  std::vector<float> (*render)(int sampleRate);  // mono samples, levelled, within [-1, 1]
};

// Every recipe, in a fixed order. O(1).
std::span<const SoundRecipe> SoundRecipes();

}  // namespace engine
