#pragma once
// Keyboard keys the engine names itself, so game code never sees a backend's key codes.
// Keys without an engine name arrive as Key::Other (the window keeps the raw code).
#include <cstdint>
#include <string_view>

namespace engine {

// clang-format off
enum class Key : std::uint8_t {
  Unknown,
  Other,  // a real key the engine has no name for; see WindowEvent::keycode
  Escape, Enter, Space, Backspace, Tab, Delete,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash,
  Count,
  // Other names for the same keys.
  None = Unknown,
  Return = Enter,
};
// clang-format on

// Stable display name of a key ("Escape", "A", "F11", "1"); "" for Unknown and Other.
std::string_view KeyName(Key key);

// The key of a name, ignoring case ("b", "space", "F11", "1", "Return"); Key::None when unknown.
Key KeyFromName(std::string_view name);

}  // namespace engine
