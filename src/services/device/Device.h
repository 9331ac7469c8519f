#pragma once
// The device's form factor, as the screen fitting reads it.
struct Device {
  // Never true on this platform.
  static constexpr bool iPhoneX = false;
};
