/*
 * Feeds controller JSON to ParseAnimatorController and LoadAnimatorController. A valid document
 * becomes the controller of an Animator on a GameObject in the test world, where stepping time
 * shows its states, triggers and events at work. Faulty documents and files must give a null
 * controller, an error text that names the source, and a line in the log. The parsing test and the
 * file test share one valid document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerJson.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// The order matters to the tests: Rest is state 0 and Swing state 1, the default state is not the
// first one, and Swing lists its later event first so that sorting can be seen.
constexpr const char* kHammer = R"({
  "name": "hammer",
  "parameters": [ { "name": "Active", "type": "bool", "default": true },
                  { "name": "Stop", "type": "trigger" } ],
  "defaultState": "Swing",
  "states": [
    { "name": "Rest", "length": 1.0 },
    { "name": "Swing", "length": 0.5, "loop": true, "speed": 2.0,
      "events": [ { "time": 0.75, "name": "PlayEff" }, { "time": 0.25, "name": "Lift" } ] }
  ],
  "transitions": [
    { "from": "*", "to": "Rest", "conditions": [ { "parameter": "Stop" } ] },
    { "from": "Swing", "to": "Rest", "exitTime": 0.5,
      "conditions": [ { "parameter": "Active", "value": false } ] }
  ]
})";

// Notes the animation events in the order they arrive. It sits on the same GameObject as the
// Animator, and each name is stored as its own string because the view may not outlast the call.
class Listener : public Component {
  ENGINE_COMPONENT(Listener)
 public:
  void OnAnimationEvent(std::string_view name) override { names.emplace_back(name); }
  std::vector<std::string> names;
};

using AnimatorControllerJsonTest = WorldFixture;

TEST_F(AnimatorControllerJsonTest, ControllerFromJsonDrivesStatesAndEvents) {
  auto controller = ParseAnimatorController(json::parse(kHammer), "hammer.json");
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->name, "hammer");
  ASSERT_EQ(controller->states.size(), 2u);
  EXPECT_FLOAT_EQ(controller->states[1].speed, 2.0f);
  // Events are kept in time order whatever order the file lists them in.
  EXPECT_EQ(controller->states[1].events[0].name, "Lift");

  GameObject* hammer = GameObject::Create("Hammer");
  Animator* animator = hammer->AddComponent<Animator>(controller);
  Listener* sound = hammer->AddComponent<Listener>();
  // The default state is current as soon as the component is added, before any frame has run.
  EXPECT_EQ(animator->currentStateName(), "Swing");
  EXPECT_TRUE(animator->GetBool("Active"));

  // Speed 2 on a 0.5 s state: four cycles per second, two events per cycle.
  Seconds(1.0f);
  // Event times are fractions of a cycle. With cycles of 0.25 s, Lift comes at 0.0625 s and
  // PlayEff at 0.1875 s; the eighth event falls at 0.9375 s, clear of the end of the second.
  EXPECT_EQ(sound->names.size(), 8u);
  EXPECT_EQ(sound->names[0], "Lift");
  EXPECT_EQ(sound->names[1], "PlayEff");

  // Active is still true, so the transition that needs it false cannot fire; only the one from "*"
  // can lead to Rest. Taking it uses up the trigger, which reads false again afterwards.
  animator->SetTrigger("Stop");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Rest");
  EXPECT_FALSE(animator->GetBool("Stop"));
}

TEST_F(AnimatorControllerJsonTest, FaultsNameTheSourceAndTheField) {
  struct Case {
    const char* document;
    const char* fault;
  };
  // The fault is searched for as a part of the error, so later rows can leave out the source name.
  // The row with "lenght" is misspelt on purpose: the unknown key has to be named, although the
  // length is missing as well.
  const Case cases[] = {
      {R"([])", "man.json: document: must be an object"},
      {R"({"states": []})", "man.json: states: at least one state is needed"},
      {R"({"states": [{"name": "Idle"}]})", "man.json: states[0].length: is missing"},
      {R"({"states": [{"name": "Idle", "length": 0}]})", "man.json: states[0].length: must be above 0 seconds"},
      {R"({"states": [{"name": "Idle", "length": "1"}]})", "man.json: states[0].length: must be a number"},
      {R"({"states": [{"name": "Idle", "lenght": 1}]})", "man.json: states[0].lenght: unknown key"},
      {R"({"states": [{"name": "Idle", "length": 1, "speed": -1}]})", "states[0].speed: must be 0 or above"},
      {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
       "states[1].name: 'A' is declared twice"},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "name": "E"}]}]})",
       "states[0].events[0].time: must be within 0..1"},
      {R"({"states": [{"name": "A", "length": 1}], "defaultState": "B"})", "defaultState: no state named 'B'"},
      {R"({"parameters": [{"name": "Go", "type": "float"}], "states": [{"name": "A", "length": 1}]})",
       "parameters[0].type: must be \"bool\" or \"trigger\", not \"float\""},
      {R"({"parameters": [{"name": "Go", "type": "trigger", "default": true}],
           "states": [{"name": "A", "length": 1}]})",
       "parameters[0].default: a trigger starts unset"},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "transitions[0].to: no state named 'B'"},
      {R"({"states": [{"name": "A", "length": 1}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Run"}]}]})",
       "transitions[0].conditions[0].parameter: no parameter named 'Run'"},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "*", "to": "A"}]})",
       "transitions[0]: needs a condition or an exit time"},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": {"from": "A"}})", "transitions: must be an array"},
  };
  for (const Case& k : cases) {
    // A new capture for each case, so that a line logged by an earlier one cannot satisfy the
    // check.
    LogCapture capture;
    std::string error;
    EXPECT_EQ(ParseAnimatorController(json::parse(k.document), "man.json", &error), nullptr) << k.document;
    EXPECT_NE(error.find(k.fault), std::string::npos) << "got: " << error;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, k.fault)) << k.document;
  }
}

TEST_F(AnimatorControllerJsonTest, LoadsFromAFileAndReportsMissingOrBrokenFiles) {
  const test_support::TempDir folder("anim-json");
  const std::string good = (folder / "hammer.json").string();
  const std::string broken = (folder / "broken.json").string();
  // Each temporary stream closes at the end of its statement, so the files are complete before
  // they are loaded.
  std::ofstream(good) << kHammer;
  std::ofstream(broken) << R"({"states": [)";

  auto controller = LoadAnimatorController(good);
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->FindState("Swing"), 1);

  // Started after the good load, so the count of 2 at the end stands for the two failures alone.
  LogCapture capture;
  std::string error;
  EXPECT_EQ(LoadAnimatorController(broken, &error), nullptr);
  // A match at position 0 means the error begins with the full path; the parser's own wording
  // after the bracket is left open.
  EXPECT_EQ(error.rfind(broken + ": not valid JSON (", 0), 0u) << error;
  EXPECT_EQ(LoadAnimatorController((folder / "absent.json").string(), &error), nullptr);
  EXPECT_NE(error.find("absent.json: cannot be read"), std::string::npos);
  EXPECT_EQ(capture.Count("Animator controller "), 2);
}

}  // namespace
