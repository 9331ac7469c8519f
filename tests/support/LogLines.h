#pragma once
// The log lines a test provokes: captured while the helper lives and kept off stderr, so a
// green run prints nothing the tests did not ask for. A test asserts on the lines it expects:
//   test_support::LogLines log;
//   ... provoke the error ...
//   EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
// Helpers may nest (a fixture and a test each holding one); stderr comes back when the last
// one goes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace test_support {

class LogLines : public engine::LogCapture {
 public:
  LogLines() {
    if (depth()++ == 0) engine::Debug::SetStderrEnabled(false);
  }
  ~LogLines() {
    if (--depth() == 0) engine::Debug::SetStderrEnabled(true);
  }

  // The texts of the captured lines at `level` or above, in order.
  std::vector<std::string> AtLeast(engine::LogLevel level) const {
    std::vector<std::string> texts;
    for (const engine::LogLine& line : Lines())
      if (line.level >= level) texts.push_back(line.text);
    return texts;
  }

 private:
  static int& depth() {
    static int count = 0;
    return count;
  }
};

}  // namespace test_support
