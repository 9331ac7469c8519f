/*
 * Translates SDL keycodes into engine keys, and engine keys into their names. Both directions work
 * the same way: runs of consecutive values are computed by offset, and the remaining keys are
 * found by scanning one shared table. A new special key therefore needs a single row there to work
 * in both directions. Nothing here keeps state between calls.
 */
#include "platform/window/Key.h"

#include <SDL2/SDL_keycode.h>

#include <array>

namespace engine {
namespace {

struct NamedKey {
  SDL_Keycode code;
  Key key;
  // Views a string literal, so the name KeyName returns stays valid for the whole run.
  std::string_view name;
};

// Letters, digits and F-keys are contiguous in both enumerations and handled by offset.
constexpr std::array kNamedKeys{
    NamedKey{SDLK_ESCAPE, Key::Escape, "Escape"},
    NamedKey{SDLK_AC_BACK, Key::Escape, "Escape"},  // Android's back button is the game's Escape
    NamedKey{SDLK_RETURN, Key::Enter, "Enter"},
    NamedKey{SDLK_KP_ENTER, Key::Enter, "Enter"},
    NamedKey{SDLK_SPACE, Key::Space, "Space"},
    NamedKey{SDLK_BACKSPACE, Key::Backspace, "Backspace"},
    NamedKey{SDLK_TAB, Key::Tab, "Tab"},
    NamedKey{SDLK_DELETE, Key::Delete, "Delete"},
    NamedKey{SDLK_LEFT, Key::Left, "Left"},
    NamedKey{SDLK_RIGHT, Key::Right, "Right"},
    NamedKey{SDLK_UP, Key::Up, "Up"},
    NamedKey{SDLK_DOWN, Key::Down, "Down"},
    NamedKey{SDLK_LSHIFT, Key::LeftShift, "LeftShift"},
    NamedKey{SDLK_RSHIFT, Key::RightShift, "RightShift"},
    NamedKey{SDLK_LCTRL, Key::LeftControl, "LeftControl"},
    NamedKey{SDLK_RCTRL, Key::RightControl, "RightControl"},
    NamedKey{SDLK_LALT, Key::LeftAlt, "LeftAlt"},
    NamedKey{SDLK_RALT, Key::RightAlt, "RightAlt"},
    NamedKey{SDLK_MINUS, Key::Minus, "Minus"},
    NamedKey{SDLK_EQUALS, Key::Equals, "Equals"},
    NamedKey{SDLK_COMMA, Key::Comma, "Comma"},
    NamedKey{SDLK_PERIOD, Key::Period, "Period"},
    NamedKey{SDLK_SLASH, Key::Slash, "Slash"},
};

// Indexed by distance from Key::A, so the order here must follow the enumeration.
constexpr std::string_view kLetterNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                             "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::string_view kDigitNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view kFunctionNames[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                               "F7", "F8", "F9", "F10", "F11", "F12"};

Key Offset(Key first, int offset) { return static_cast<Key>(static_cast<int>(first) + offset); }

}  // namespace

Key KeyFromSdlKeycode(std::int32_t keycode) {
  // For example SDLK_c is 2 past SDLK_a, which gives Key::A + 2, and KeyName then reads "C" from
  // index 2.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return Offset(Key::A, keycode - SDLK_a);
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return Offset(Key::Num0, keycode - SDLK_0);
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return Offset(Key::F1, keycode - SDLK_F1);
  for (const NamedKey& named : kNamedKeys)
    if (named.code == keycode) return named.key;
  // Tells "no key at all" (SDLK_UNKNOWN, zero) apart from a real key that the engine has no entry
  // for.
  return keycode == SDLK_UNKNOWN ? Key::Unknown : Key::Other;
}

std::string_view KeyName(Key key) {
  const int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return kLetterNames[k - static_cast<int>(Key::A)];
  if (key >= Key::Num0 && key <= Key::Num9) return kDigitNames[k - static_cast<int>(Key::Num0)];
  if (key >= Key::F1 && key <= Key::F12) return kFunctionNames[k - static_cast<int>(Key::F1)];
  // Escape and Enter have two rows each and the first match wins, so rows that share a key must
  // share a name.
  for (const NamedKey& named : kNamedKeys)
    if (named.key == key) return named.name;
  // Key::Unknown and Key::Other have no row and end up here with an empty name.
  return {};
}

}  // namespace engine
