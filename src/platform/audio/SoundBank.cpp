#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <string>

#include "platform/audio/SoundRecipes.h"
#include "platform/core/Log.h"

namespace engine {

SoundBank::SoundBank() {
  const auto recipes = SoundRecipes();
  clips_.reserve(recipes.size());
  for (const SoundRecipe& recipe : recipes) {
    std::vector<float> samples = recipe.render(recipe.sampleRate);
    std::string name(recipe.name);
    std::optional<AudioClip> clip =
        recipe.format == SampleFormat::Int16
            ? AudioClip::QuantizedToInt16(std::move(name), recipe.sampleRate, samples)
            : AudioClip::FromFloat(std::move(name), recipe.sampleRate, std::move(samples));
    if (clip) clips_.push_back(std::move(*clip));
  }
}

const AudioClip* SoundBank::Lookup(std::string_view name) const {
  auto it = std::find_if(clips_.begin(), clips_.end(),
                         [&](const AudioClip& clip) { return clip.Name() == name; });
  return it == clips_.end() ? nullptr : &*it;
}

const AudioClip* SoundBank::Find(std::string_view name) const {
  const AudioClip* clip = Lookup(name);
  if (clip == nullptr) Debug::LogWarning("SoundBank: no sound named '" + std::string(name) + "'");
  return clip;
}

bool SoundBank::Contains(std::string_view name) const { return Lookup(name) != nullptr; }

}  // namespace engine
