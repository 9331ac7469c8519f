#pragma once
// The timed-reward countdown as the home screen shows it: whole seconds left, written as
// minutes and seconds "MM:SS" (the minutes part 0..59 of the duration): 299.7 s reads "04:59",
// 65.9 s "01:05", 0 (or less, or not a number) "00:00".
#include <string>

std::string CountdownText(float remainingSeconds);
