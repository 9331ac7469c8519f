/*
 * Formats a remaining time as clock text, cutting off fractions of a second.
 */
#include "progression/rewards/CountdownText.h"

#include <cmath>
#include <cstdio>

std::string CountdownText(float remainingSeconds) {
  const long long whole =
      std::isfinite(remainingSeconds) && remainingSeconds > 0.0f ? static_cast<long long>(remainingSeconds) : 0;
  // Whole hours drop out: 3725 s is 62 minutes, shown as 02.
  const int minutes = static_cast<int>((whole / 60) % 60);
  const int seconds = static_cast<int>(whole % 60);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}
