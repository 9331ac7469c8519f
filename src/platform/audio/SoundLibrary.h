#pragma once
// The process's one SoundBank: every game sound, synthesized on first use (about 20 ms and
// 1.7 MB, see SoundBank) and kept until the process ends. Its clips therefore outlive every
// world, source and device, and may be handed to any of them at any time. The first use is
// thread-safe; later calls cost a pointer read.
#include <string_view>

#include "platform/audio/SoundBank.h"

namespace engine {

class SoundLibrary {
 public:
  // The bank, made on the first call.
  static const SoundBank& Bank();
  // The clip named `name`, or nullptr with a warning in the log. O(number of sounds).
  static const AudioClip* Find(std::string_view name) { return Bank().Find(name); }
  // Whether a clip has that name; silent. O(number of sounds).
  static bool Contains(std::string_view name) { return Bank().Contains(name); }
};

}  // namespace engine
