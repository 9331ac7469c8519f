#pragma once
// Keeps what a test writes to standard error (log lines, a child process's complaints) out of a
// green run: for the length of each test, file descriptor 2 goes to a scratch file, which is
// thrown away when the test passes and copied to the real stderr, under the test's name, when it
// fails. A crash in the middle of a test (a signal, a sanitizer report) still shows the lines
// written up to it, and the report itself.
#include <gtest/gtest.h>

namespace test_support {

class QuietStderr : public ::testing::EmptyTestEventListener {
 public:
  QuietStderr();
  ~QuietStderr() override;

  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;
};

}  // namespace test_support
