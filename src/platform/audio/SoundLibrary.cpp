#include "platform/audio/SoundLibrary.h"

namespace engine {

const SoundBank& SoundLibrary::Bank() {
  // Never destroyed: an audio thread still running at exit may read its clips.
  static const SoundBank* const bank = new SoundBank();
  return *bank;
}

}  // namespace engine
