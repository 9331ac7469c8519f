/*
 * Checks that a LogCapture records lines with their levels and from several threads at once, even
 * while output to stderr is switched off.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Log.h"

using namespace engine;

TEST(Log, CaptureSeesLinesWithTheirLevels) {
  Debug::SetStderrEnabled(false);
  LogCapture capture;
  Debug::Log("Lose Game");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::SetStderrEnabled(true);
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "Lose Game");
  EXPECT_EQ(lines[0].level, LogLevel::Debug);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "careful"));
  EXPECT_FALSE(capture.Contains(LogLevel::Debug, "careful"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
}

TEST(Log, LinesFromOtherThreadsAreCaptured) {
  Debug::SetStderrEnabled(false);
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] { for (int i = 0; i < 100; ++i) Debug::Log("tick"); });
  // Joining comes before counting, so the total is final: 4 threads of 100 lines give 400, and a
  // lost line would show.
  for (auto& thread : threads) thread.join();
  Debug::SetStderrEnabled(true);
  EXPECT_EQ(capture.Count("tick"), 400);
}
