// The run loop every run shares: its stop rules, and the script and player it feeds before each
// frame, on a plain world.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "app/RunDriver.h"
#include "flow/GameMananger.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

namespace throng::app {
namespace {

// Drives RunDriver frame by frame on a bare engine::World, inside the test process, and checks
// when it stops and which pointer input it feeds. The rules go in through the constructor, Frame
// is called while Running() is true, and stop() and frames() are read afterwards. The script tests
// write pointer lines to a file, load it with LoadInputScript and move the result into the driver,
// along with a callback that says whether input is taken yet. The level-over flag is static, so a
// test that ends a level clears it again.
struct StopCase {
  const char* name;
  RunRules rules;
  float delta;
  int64_t frames;  // frames run before it stops
  RunStop stop;
};

class RunDriverStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(RunDriverStops, StopsByItsRules) {
  const StopCase& c = GetParam();
  engine::World world;
  RunDriver driver(c.rules, std::nullopt, std::nullopt);
  // Bounds the loop at 1000 frames, so a stop rule that never fires shows up as a wrong count
  // instead of a hang.
  int64_t guard = 0;
  while (driver.Running() && guard++ < 1000) driver.Frame(world, c.delta);
  EXPECT_EQ(driver.frames(), c.frames);
  EXPECT_EQ(driver.stop(), c.stop);
  // The world's own counter has to agree with the driver's: one Frame call advances the world by
  // one frame.
  EXPECT_EQ(world.time().frameCount, c.frames);
}

// An empty optional means no such limit, which differs from 0: zero frames stops the run before
// its first frame.
RunRules Rules(std::optional<int64_t> frames, std::optional<double> seconds) {
  RunRules rules;
  rules.frames = frames;
  rules.seconds = seconds;
  return rules;
}

INSTANTIATE_TEST_SUITE_P(Rules, RunDriverStops,
                         ::testing::Values(StopCase{"NoFrames", Rules(0, std::nullopt), 0.25f, 0, RunStop::Frames},
                                           StopCase{"FiveFrames", Rules(5, std::nullopt), 0.25f, 5, RunStop::Frames},
                                           StopCase{"TwoSeconds", Rules(std::nullopt, 2.0), 0.25f, 8, RunStop::Seconds},
                                           StopCase{"FramesFirst", Rules(3, 2.0), 0.25f, 3, RunStop::Frames},
                                           StopCase{"SecondsFirst", Rules(100, 0.5), 0.25f, 2, RunStop::Seconds}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(RunDriver, UntilEndStopsAfterTheFrameThatSawTheLevelEnd) {
  engine::World world;
  RunRules rules;
  rules.frames = 100;
  rules.untilEnd = true;
  RunDriver driver(rules, std::nullopt, std::nullopt);
  driver.Frame(world, 0.1f);
  driver.Frame(world, 0.1f);
  EXPECT_TRUE(driver.Running());
  GameMananger::EndGame();
  EXPECT_TRUE(driver.Running()) << "the report learns of the end when it samples the next frame";
  driver.Frame(world, 0.1f);
  EXPECT_EQ(driver.stop(), RunStop::Ended);
  EXPECT_EQ(driver.frames(), 3);
  EXPECT_TRUE(driver.report().ended());
  // Left set, the flag would carry over into whichever test runs next in this process.
  GameMananger::isOverGame = false;
}

// The level ends after frame 1, and the three remaining frames still run.
TEST(RunDriver, WithoutUntilEndALevelEndDoesNotStopTheRun) {
  engine::World world;
  RunDriver driver(Rules(4, std::nullopt), std::nullopt, std::nullopt);
  driver.Frame(world, 0.1f);
  GameMananger::EndGame();
  while (driver.Running()) driver.Frame(world, 0.1f);
  EXPECT_EQ(driver.frames(), 4);
  EXPECT_EQ(driver.stop(), RunStop::Frames);
  GameMananger::isOverGame = false;
}

// The pointer script of `lines`, loaded from a file as a run loads its --input; a failure of the
// test when it cannot be.
std::optional<engine::InputScript> LoadScript(const std::string& lines) {
  const ::test_support::TempDir dir("input");
  const std::filesystem::path file = dir / "input.jsonl";
  std::ofstream(file) << lines;
  Options options;
  options.inputScript = file.string();
  std::optional<engine::InputScript> script;
  std::string error;
  // EXPECT and not ASSERT, because a fatal assertion needs a function returning void; callers
  // check has_value() before going on.
  EXPECT_TRUE(LoadInputScript(options, script, error)) << error;
  return script;
}

TEST(RunDriver, FeedsThePointerScriptBeforeTheFrameItIsDueIn) {
  std::optional<engine::InputScript> script = LoadScript(
      "{\"frame\": 3, \"pointer\": \"down\", \"x\": 0.5, \"y\": 0.5}\n"
      "{\"frame\": 5, \"pointer\": \"up\", \"x\": 0.5, \"y\": 0.5}\n");
  ASSERT_TRUE(script.has_value());

  engine::World world;
  engine::Screen::SetSize(1000, 2000);
  // With the gate open from the start, script frames and world frames are the same numbers.
  RunDriver driver(Rules(6, std::nullopt), std::move(script), std::nullopt, [] { return true; });
  std::vector<int64_t> held;
  while (driver.Running()) {
    driver.Frame(world, 0.1f);
    // Read after the frame has run: down at 3 shows in frame 3 already, and up at 5 leaves frame 4
    // as the last one held.
    if (engine::Input::GetMouseButton(0)) held.push_back(world.time().frameCount);
  }
  EXPECT_EQ(held, (std::vector<int64_t>{3, 4}));
  EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(500.0f, 1000.0f));
}

// The script's clock starts when the game first takes input: frame 1 is that frame.
TEST(RunDriver, ScriptEntriesWaitForTheInputGateInOrder) {
  std::optional<engine::InputScript> script = LoadScript(
      "{\"frame\": 1, \"pointer\": \"down\", \"x\": 0.5, \"y\": 0.5}\n"
      "{\"frame\": 4, \"pointer\": \"up\", \"x\": 0.5, \"y\": 0.5}\n");
  ASSERT_TRUE(script.has_value());

  engine::World world;
  engine::Screen::SetSize(1000, 2000);
  bool ready = false;  // the gate opens at the game's frame 5
  // The gate captures ready by reference, so the value set in the loop is what the driver sees.
  RunDriver driver(Rules(9, std::nullopt), std::move(script), std::nullopt, [&] { return ready; });
  std::vector<int64_t> held;
  while (driver.Running()) {
    // Before the call frameCount is the number of frames already run, so 4 means frame 5 is next.
    // Script frame 1 then falls on 5 and script frame 4 on 8.
    ready = world.time().frameCount >= 4;  // the game takes input from frame 5 on
    driver.Frame(world, 0.1f);
    if (engine::Input::GetMouseButton(0)) held.push_back(world.time().frameCount);
  }
  EXPECT_EQ(held, (std::vector<int64_t>{5, 6, 7})) << "pressed in the game's frame 5, released in its frame 8";
}

// With no path set the load succeeds and leaves the script empty; a path that cannot be opened
// fails and fills in the error.
TEST(RunDriver, AMissingScriptIsAnErrorAndNoScriptIsNone) {
  Options options;
  std::optional<engine::InputScript> script;
  std::string error;
  EXPECT_TRUE(LoadInputScript(options, script, error));
  EXPECT_FALSE(script.has_value());
  options.inputScript = "/nonexistent/input.jsonl";
  EXPECT_FALSE(LoadInputScript(options, script, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace throng::app
