// The test program's entry: every test starts from a fresh process state and keeps its stderr
// to itself unless it fails (support/FreshProcess.h, support/QuietStderr.h).
#include <gtest/gtest.h>

#include "support/FreshProcess.h"
#include "support/QuietStderr.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  listeners.Append(new test_support::FreshProcess);
  listeners.Append(new test_support::QuietStderr);
  return RUN_ALL_TESTS();
}
