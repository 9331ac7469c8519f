#pragma once
// Translation of SDL key codes to the engine's keys.
#include <cstdint>

#include "platform/input/Key.h"

namespace engine {

// Maps an SDL keycode (SDL_Keycode) to the engine key; unknown non-zero codes give Key::Other.
Key KeyFromSdlKeycode(std::int32_t keycode);

}  // namespace engine
