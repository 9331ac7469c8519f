/*
 * Renders every recipe to float samples on a few threads, then wraps the results into named clips
 * on the calling thread. Results are stored by recipe index, so clip order follows the recipe
 * table whichever thread finishes first. Lookups scan the clips by name.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>
#include <thread>

#include "platform/audio/SoundRecipes.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// Renders every recipe, on up to kMaxThreads threads: recipes are pure functions of their
// rate, so the samples are the same whichever thread renders them.
constexpr unsigned kMaxThreads = 4;

std::vector<std::vector<float>> RenderAll(std::span<const SoundRecipe> recipes) {
  std::vector<std::vector<float>> rendered(recipes.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one thread, and the outer vector is already full
    // size, so threads write separate elements without a lock.
    for (std::size_t i = next++; i < recipes.size(); i = next++) rendered[i] = recipes[i].render(recipes[i].sampleRate);
  };
  // hardware_concurrency() may return 0 when unknown; the clamp makes that 1, so no helpers start.
  // With 16 it gives 4: three helpers plus this thread.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  std::vector<std::thread> helpers;
  try {
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones started and this one share the work.
  }
  work();
  // The helpers use this function's locals by reference, so they must end before it returns.
  for (std::thread& helper : helpers) helper.join();
  return rendered;
}

}  // namespace

SoundBank::SoundBank() {
  const auto recipes = SoundRecipes();
  std::vector<std::vector<float>> rendered = RenderAll(recipes);
  clips_.reserve(recipes.size());
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const SoundRecipe& recipe = recipes[i];
    std::vector<float> samples = std::move(rendered[i]);
    std::string name(recipe.name);
    std::optional<AudioClip> clip =
        recipe.format == SampleFormat::Int16
            ? AudioClip::QuantizedToInt16(std::move(name), recipe.sampleRate, samples)
            : AudioClip::FromFloat(std::move(name), recipe.sampleRate, std::move(samples));
    // A recipe whose clip could not be made is left out, so Find later reports its name as
    // missing.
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
