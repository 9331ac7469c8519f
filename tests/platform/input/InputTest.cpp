/*
 * Checks input from queued events to the state a game reads, and the scripts that produce such
 * events. Pointer and key events wait in a queue until the world steps, which turns them into
 * per-frame state. Scripts are parsed from lines of JSON and fed frame by frame into a queue,
 * which the tests drain to see the events. Parse errors and failed taps are checked by their
 * messages.
 */
#include "platform/input/InputScript.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {
using InputTest = WorldFixture;
}

TEST_F(InputTest, PointerStateHoldsForOneFrame) {
  // Queued events take effect at the next Step, so each Step here stands for one frame and the
  // checks after it read that frame's state.
  Input::Queue().PointerDown({100, 200});
  world.Step(0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::Queue().PointerMove({150, 200});
  world.Step(0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The delta is the movement since the previous frame: 150 - 100 = 50 in x.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(50, 0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  Input::Queue().PointerUp({150, 200});
  world.Step(0);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // One more frame without events is needed before the touch is gone, as the release belongs to
  // the frame before.
  world.Step(0);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameShowsBothDownAndUp) {
  // Press and release arrive in the same frame. Both edges must be reported although the button
  // ends up not held, or a quick tap would be lost at a low frame rate.
  Input::Queue().PointerDown({10, 10});
  Input::Queue().PointerUp({10, 10});
  Input::Queue().KeyPress(Key::B);
  world.Step(0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(Key::B));
  EXPECT_FALSE(Input::GetKey(Key::B));
  world.Step(0);
  // The edge lasts one frame, so it must be gone after a step with no new events.
  EXPECT_FALSE(Input::GetKeyDown(Key::B));
}

TEST(InputScriptTest, FeedsEntriesWhenDueInViewportUnits) {
  std::string error;
  auto script = InputScript::Parse(
      "# drag from the centre to the right\n"
      "{\"frame\": 2, \"pointer\": \"down\", \"x\": 0.5, \"y\": 0.25}\n"
      "\n"
      "{\"time\": 0.05, \"pointer\": \"move\", \"x\": 0.75, \"y\": 0.25}\n"
      "{\"frame\": 5, \"key\": \"space\"}\n",
      "drag.jsonl", error);
  ASSERT_TRUE(script) << error;
  InputQueue queue;
  std::vector<InputEvent> events;
  // Feed takes the frame number, the time in seconds and the viewport size in pixels. Entries are
  // due by frame or by time, and none is due at frame 1.
  script->Feed(queue, 1, 0.0, {400, 800});
  queue.Drain(events);
  EXPECT_TRUE(events.empty());
  script->Feed(queue, 2, 0.033, {400, 800});
  queue.Drain(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  // Viewport units times the size: 0.5 * 400 = 200 and 0.25 * 800 = 200.
  EXPECT_EQ(events[0].position, glm::vec2(200, 200));
  // The move was due at 0.05 s, between the two calls, so it is delivered late with the key of
  // frame 5 and ahead of it. Drain replaces the vector's contents, or the count would be 4.
  script->Feed(queue, 5, 0.083, {400, 800});
  queue.Drain(events);
  ASSERT_EQ(events.size(), 3u);  // the move, then the key down and up
  EXPECT_EQ(events[0].position, glm::vec2(300, 200));
  EXPECT_EQ(events[1].key, Key::Space);
  EXPECT_TRUE(script->finished());
}

TEST(InputScriptTest, ATapPressesAtTheLocatedWidgetAndReleasesNextFrame) {
  std::string error;
  auto script = InputScript::Parse("{\"frame\": 1, \"tap\": \"Play\"}\n{\"frame\": 1, \"tap\": \"Gone\"}\n",
                                   "taps.jsonl", error);
  ASSERT_TRUE(script) << error;
  std::vector<std::string> asked;
  // The script knows widgets by name and leaves finding them to this callback, which answers a
  // position in pixels or nothing.
  script->SetTapLocator([&](const std::string& name) -> std::optional<glm::vec2> {
    asked.push_back(name);
    if (name == "Play") return glm::vec2(120, 340);
    return std::nullopt;
  });
  InputQueue queue;
  std::vector<InputEvent> events;
  script->Feed(queue, 1, 0.0, {400, 800});
  queue.Drain(events);
  ASSERT_EQ(events.size(), 1u) << "the second tap waits for the release";
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[0].position, glm::vec2(120, 340));
  // The first tap's release goes out before the second is looked up. That lookup finds nothing, so
  // the script fails in this frame with the release already queued.
  script->Feed(queue, 2, 0.016, {400, 800});
  queue.Drain(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerUp);
  // rfind with position 0 can match just at the start, so this tests that the message begins with
  // the given text.
  EXPECT_EQ(script->failed().rfind("tap \"Gone\": no visible, interactable widget", 0), 0u) << script->failed();
  EXPECT_EQ(asked, (std::vector<std::string>{"Play", "Gone"}));
  script->Feed(queue, 3, 0.033, {400, 800});
  queue.Drain(events);
  EXPECT_TRUE(events.empty()) << "a failed script feeds nothing more";
}

TEST(InputScriptTest, BadLinesAreReportedWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"frame\": 1, \"pointer\": \"down\", \"x\": 0.5}", "s:1: \"y\" must be a number"},
      {"\n{not json}", "s:2: not valid JSON"},
      {"{\"pointer\": \"down\", \"x\": 0.5, \"y\": 0.5}", "s:1: needs \"frame\" or \"time\""},
      {"{\"frame\": 1, \"key\": \"Hyper\"}", "s:1: unknown key \"Hyper\""},
      {"{\"frame\": -4, \"key\": \"B\"}", "s:1: \"frame\" must be a whole number of at least 0"},
      {"{\"frame\": 1, \"pointer\": \"drag\", \"x\": 0.5, \"y\": 0.5}", "s:1: \"pointer\" must be down, move or up"},
      {"{\"frame\": 1, \"pointer\": \"up\", \"x\": 1.5, \"y\": 0.5}", "s:1: \"x\" must be within 0..1"},
      {"{\"frame\": 1, \"tap\": \"\"}", "s:1: \"tap\" must name a widget"},
      {"{\"frame\": 1, \"tap\": 3}", "s:1: \"tap\" must name a widget"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "s", error)) << text;
    // The parser's own detail (line, column) may follow in brackets.
    EXPECT_EQ(error.substr(0, std::string(expected).size()), expected);
    // The message has to stay on one line, including the detail the parser adds.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(KeyNames, ResolveIgnoringCase) {
  EXPECT_EQ(KeyFromName("b"), Key::B);
  EXPECT_EQ(KeyFromName("ESCAPE"), Key::Escape);
  EXPECT_EQ(KeyFromName("F11"), Key::F11);
  EXPECT_EQ(KeyFromName("7"), Key::Num7);
  // An empty name gives Key::None, not an error.
  EXPECT_EQ(KeyFromName(""), Key::None);
}
