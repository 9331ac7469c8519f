#pragma once
// The ten weekly local notifications: hour, minute and day of week (0 = Sunday) per slot.
#include <array>

struct WeeklySlot {
  int hour;
  int minute;
  int dayOfWeek;
};

inline constexpr std::array<WeeklySlot, 10> kWeeklySlots = {{
    {20, 0, 1}, {20, 0, 2}, {8, 30, 3}, {20, 0, 3}, {20, 0, 4},
    {20, 0, 5}, {8, 30, 6}, {20, 0, 6}, {10, 0, 0}, {19, 30, 0},
}};
