#pragma once
// Steps every enabled AudioSourceComponent of active objects once per frame, in the Audio phase
// (after LateUpdate, before rendering): each source's clock moves by the frame's unscaled
// delta, or its scaled delta when the source follows game time. Then the playing sources are
// published to the attached AudioOutput, which makes them audible when its device is open.
//
// The state the game reads (playing flag, position) moves the same whether an output is
// attached, open, closed or absent. Sources register themselves when enabled and leave when
// disabled or destroyed, so frozen sources cost nothing. The step walks flat lists and
// allocates nothing.
#include <cstddef>
#include <vector>

#include "platform/scene/World.h"

namespace engine {

class AudioOutput;
class AudioSource;
class AudioSourceComponent;

class AudioSystem final : public WorldSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Audio;

  AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  // Silences the attached output (StopAll), so no clip stays referenced by its audio thread.
  ~AudioSystem() override;

  // The world's system, created on first use.
  static AudioSystem& Of(World& world);

  // Advances every registered source by this frame's deltas, then publishes. O(sources).
  void Step() override;
  // As Step without publishing, with explicit deltas (benchmarks, tools).
  void Advance(float scaledSeconds, float unscaledSeconds);

  // The device that hears the sources, or nullptr for none (the default). The output must
  // outlive the world, or be detached (SetOutput(nullptr)) before it is destroyed. Replacing
  // or detaching an output calls StopAll on the old one: it falls silent at once. An attached
  // output that is closed hears nothing; publishing to it costs O(playing sources).
  void SetOutput(AudioOutput* output);
  AudioOutput* output() const { return output_; }

  // Sources registered now (enabled components of active objects).
  size_t sourceCount() const { return sources_.size(); }
  // Sources handed to the output by the last step (0 without an output).
  size_t publishedCount() const { return published_.size(); }

 private:
  friend class AudioSourceComponent;
  void Add(AudioSourceComponent& source);
  void Remove(AudioSourceComponent& source);
  void Publish();

  World* world_ = nullptr;
  AudioOutput* output_ = nullptr;
  std::vector<AudioSourceComponent*> sources_;
  std::vector<const AudioSource*> published_;  // capacity kept at sources_' size
};

}  // namespace engine
