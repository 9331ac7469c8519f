#pragma once
// What a fresh start of the game has, put back before every test: the few process-wide statics
// the game keeps beside its worlds (the live-instance pointers, the level manager's flags,
// events and clock, the device's notch, insets and clock, the player-data key, the build and
// server settings). The service
// home belongs to the world, so every test's fresh world starts with an empty one; together,
// no test sees what an earlier one left, whatever its fixture resets.
#include <gtest/gtest.h>

namespace test_support {

void ResetProcessWideState();

class FreshProcess : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { ResetProcessWideState(); }
};

}  // namespace test_support
