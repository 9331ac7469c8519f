#pragma once
// Every sound of the game, synthesized in memory when the bank is made (no files). Clips are
// looked up by the names the game requests ("PortRight", "TrapBoss 3", "footstep2", ...).
// The bank never changes after construction, so clip pointers stay valid while it lives.
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class SoundBank {
 public:
  // Synthesizes every sound: about 20 ms of work for one desktop core (bench_audio,
  // BM_SynthesizeBank), spread over up to 4 threads, and 1.7 MB of samples. Do it once at
  // start-up.
  SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;
  SoundBank(SoundBank&&) = default;
  SoundBank& operator=(SoundBank&&) = default;

  // The clip named `name`, or nullptr with a warning in the log when there is none. O(n).
  const AudioClip* Find(std::string_view name) const;
  // Whether a clip has that name; silent. O(n).
  bool Contains(std::string_view name) const;
  // All clips, in a fixed order.
  std::span<const AudioClip> Clips() const { return clips_; }

 private:
  const AudioClip* Lookup(std::string_view name) const;
  std::vector<AudioClip> clips_;
};

}  // namespace engine
