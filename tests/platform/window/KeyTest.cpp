/*
 * Runs a table of SDL keycodes through the translation to engine keys, then checks the name that
 * each resulting key gives.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/window/Key.h"

using namespace engine;

namespace {

TEST(Key, SdlKeycodesMapToEngineKeysWithStableNames) {
  struct Case {
    SDL_Keycode code;
    Key key;
    const char* name;
  };
  const Case cases[] = {
      {SDLK_a, Key::A, "A"},
      {SDLK_z, Key::Z, "Z"},
      {SDLK_0, Key::Num0, "0"},
      {SDLK_9, Key::Num9, "9"},
      {SDLK_F1, Key::F1, "F1"},
      {SDLK_F11, Key::F11, "F11"},
      {SDLK_F12, Key::F12, "F12"},
      {SDLK_ESCAPE, Key::Escape, "Escape"},
      {SDLK_AC_BACK, Key::Escape, "Escape"},
      {SDLK_RETURN, Key::Enter, "Enter"},
      {SDLK_KP_ENTER, Key::Enter, "Enter"},
      {SDLK_SPACE, Key::Space, "Space"},
      {SDLK_LEFT, Key::Left, "Left"},
      {SDLK_RSHIFT, Key::RightShift, "RightShift"},
      {SDLK_SLASH, Key::Slash, "Slash"},
      {SDLK_F13, Key::Other, ""},
      {SDLK_UNKNOWN, Key::Unknown, ""},
  };
  for (const Case& c : cases) {
    // Several codes can share one key: SDLK_RETURN and SDLK_KP_ENTER both give Enter, so a key
    // does not identify its keycode. F13 gives Other and SDLK_UNKNOWN gives Unknown, and both have
    // an empty name.
    EXPECT_EQ(KeyFromSdlKeycode(c.code), c.key) << c.name;
    EXPECT_EQ(KeyName(c.key), c.name);
  }
}

}  // namespace
