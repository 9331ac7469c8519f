// A windowed run on --fixed-step plays exactly what the headless run plays, whatever the window's
// size and however busy the machine is, and never runs ahead of real time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ThrongProcess.h"
#include "platform/render/GlTestDisplay.h"
#include "support/TempDir.h"

namespace {

using namespace throng::test;

constexpr double kGameSeconds = 12.0;
const std::string kRun = "--level 4 --bot --seconds 12";

struct Timed {
  Result result;
  double wallSeconds;
};

Timed RunTimed(const std::string& arguments, const std::string& prefix = "") {
  const auto start = std::chrono::steady_clock::now();
  Result result = RunThrong(arguments, prefix);
  return {std::move(result), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

}  // namespace

TEST(FixedStep, AWindowedRunRepeatsTheHeadlessRunAndKeepsToRealTime) {
  std::string error;
  ASSERT_TRUE(engine::test_support::EnsureDisplay(error)) << error;
  const test_support::TempDir dir("fixed-step");
  auto windowed = [&](const std::string& name, const std::string& size) {
    return RunTimed(kRun + " --fixed-step --size " + size + " --report " + (dir / (name + ".json")).string() +
                        " --data-dir " + (dir / name).string(),
                    kSoftwareWindow);
  };
  // The two windows run at once, so each plays on a machine the other keeps busy.
  auto portrait = std::async(std::launch::async, windowed, "portrait", "270x480");
  auto landscape = std::async(std::launch::async, windowed, "landscape", "480x270");
  const Timed headless =
      RunTimed("--headless " + kRun + " --report " + (dir / "headless.json").string() + " --data-dir " + (dir / "h").string());
  const Timed tall = portrait.get(), wide = landscape.get();
  ASSERT_EQ(headless.result.exitCode, 0) << headless.result.output;
  ASSERT_EQ(tall.result.exitCode, 0) << tall.result.output;
  ASSERT_EQ(wide.result.exitCode, 0) << wide.result.output;

  const std::string expected = ReadText(dir / "headless.json");
  const nlohmann::json report = nlohmann::json::parse(expected);
  EXPECT_EQ(report["frames"], 720);
  EXPECT_GT(report["members_max"].get<int>(), 1) << "the built-in player reached the gates";
  EXPECT_EQ(ReadText(dir / "portrait.json"), expected);
  EXPECT_EQ(ReadText(dir / "landscape.json"), expected);
  // Frames that come faster than the step wait for it.
  EXPECT_GE(tall.wallSeconds, kGameSeconds * 0.98);
  EXPECT_GE(wide.wallSeconds, kGameSeconds * 0.98);
}
