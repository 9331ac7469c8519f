#pragma once
// The sound manager's pool sizes, trap-death pitch and footstep volume from the tuning.
#include "audio/AudioManangerSetup.h"

AudioManangerSetup GameSoundSetup();
