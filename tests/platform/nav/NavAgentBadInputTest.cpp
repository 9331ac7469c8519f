// Bad values given to agents are refused with an error line; an agent whose object stands at a
// non-finite position is skipped; nothing else is disturbed.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/nav/NavFixture.h"
#include "platform/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::NavAgent;

// The tests pair an outcome check with a look at the error text caught by a LogCapture, so a
// refusal has to be both effective and reported.
class NavAgentBadInput : public NavFixture {};

// Runs a table of bad calls, with a fresh victim and bystander per row. After the refused call it
// compares the victim with its saved settings, then lets both agents walk to their goals to show
// that neither was harmed.
TEST_F(NavAgentBadInput, SettersRefuseNegativeAndNonFiniteValuesAndKeepTheOldOnes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* field;
    // Returns the setter's own result, which has to be false for these rows.
    std::function<bool(NavAgent&)> set;
  };
  // The field text must turn up in the error line, so it has to match the wording of the log. NaN
  // has rows of its own because it fails ordered comparisons: a test such as value < 0 would let
  // it through.
  const Case cases[] = {
      {"speed", [](NavAgent& a) { return a.SetSpeed(-1.0f); }},
      {"speed", [&](NavAgent& a) { return a.SetSpeed(nan); }},
      {"acceleration", [](NavAgent& a) { return a.SetAcceleration(-2.0f); }},
      {"angularSpeed", [&](NavAgent& a) { return a.SetAngularSpeed(inf); }},
      {"radius", [](NavAgent& a) { return a.SetRadius(-0.1f); }},
      {"radius", [&](NavAgent& a) { return a.SetRadius(inf); }},
      {"stoppingDistance", [](NavAgent& a) { return a.SetStoppingDistance(-1.0f); }},
      {"radius",
       [](NavAgent& a) {
         // Starting from the current settings leaves speed and radius as the two changed values.
         // The speed check further down then expects 3, not 9.
         engine::NavAgentSettings s = a.settings();
         s.speed = 9.0f;  // a good value alongside the bad one is not taken either
         s.radius = -3.0f;
         return a.SetSettings(s);
       }},
      {"destination",
       [&](NavAgent& a) {
         // One bad component is enough; the other two are valid.
         return a.SetDestination({nan, 0, 0});
       }},
      {"Warp",
       [&](NavAgent& a) {
         return a.Warp({0, inf, 0});
       }},
  };
  for (const Case& c : cases) {
    NavAgent* agent = MakeAgent("victim", {0, 0, 0}, 3.0f, 8.0f, 0.2f);
    agent->SetDestination({0, 0, 5});
    NavAgent* bystander = MakeAgent("bystander", {3, 0, 0}, 3.0f, 8.0f, 0.2f);
    bystander->SetDestination({3, 0, 5});
    // A copy by value, so the call under test cannot change what it is compared with.
    const engine::NavAgentSettings before = agent->settings();
    LogCapture log;
    EXPECT_FALSE(c.set(*agent)) << c.field;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'victim'")) << c.field;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.field)) << c.field;
    // Exact comparison is intended, since a refused call must not touch the value. A stored NaN
    // would fail here too, as NaN equals nothing.
    EXPECT_EQ(agent->speed(), before.speed);
    EXPECT_EQ(agent->acceleration(), before.acceleration);
    EXPECT_EQ(agent->angularSpeed(), before.angularSpeed);
    EXPECT_EQ(agent->radius(), before.radius);
    EXPECT_EQ(agent->stoppingDistance(), before.stoppingDistance);
    EXPECT_EQ(agent->destination(), glm::vec3(0, 0, 5)) << c.field;
    EXPECT_EQ(At(agent), glm::vec3(0, 0, 0)) << c.field;
    // The 5 unit walk at speed 3 and acceleration 8 takes about 2 seconds, so 4 leaves room to
    // settle.
    Seconds(4.0f);
    EXPECT_LT(agent->remainingDistance(), 1e-3f) << "the victim stopped working after " << c.field;
    EXPECT_LT(bystander->remainingDistance(), 1e-3f);
    engine::Destroy(&agent->gameObject());
    engine::Destroy(&bystander->gameObject());
  }
}

// Compares a bystander's walk beside a broken agent with the same walk made alone, then repairs
// the broken agent and expects it to arrive.
TEST_F(NavAgentBadInput, AgentAtANonFinitePositionIsSkippedWithOneLineUntilItIsPlacedAgain) {
  // The bystander's run alone, as the reference.
  NavAgent* solo = MakeAgent("solo", {0, 0, 0});
  solo->SetDestination({0, 0, 6});
  Seconds(1.0f);
  const glm::vec3 reference = At(solo);
  // Removed before the bystander starts from the same spot, or the two would push each other
  // apart.
  engine::Destroy(&solo->gameObject());

  NavAgent* bystander = MakeAgent("bystander", {0, 0, 0});
  bystander->SetDestination({0, 0, 6});
  // Stands about 0.14 from the bystander, less than the 0.3 that two default radii need, so it
  // would push the bystander if it were still taken into account.
  NavAgent* broken = MakeAgent("broken", {0.1f, 0, 0.1f});
  broken->SetDestination({-1, 0, 6});
  LogCapture log;
  // Set before any frame runs, so the bystander never meets this agent at a valid position.
  broken->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  Seconds(1.0f);
  EXPECT_EQ(log.Count("'broken'"), 1) << "expected one line, not one per frame";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not finite"));
  EXPECT_TRUE(std::isnan(At(broken).x)) << "the skipped agent's object was written";
  // Exact equality holds only if the step gives the same result for the same input.
  EXPECT_EQ(At(bystander), reference) << "the broken agent disturbed its neighbour";

  broken->transform().SetPosition({-2, 0, 0});
  Seconds(4.0f);
  EXPECT_LT(broken->remainingDistance(), 1e-3f) << "did not resume once placed again";
  // The same capture is still open, so the count covers the recovery as well.
  EXPECT_EQ(log.Count("'broken'"), 1);
}

TEST_F(NavAgentBadInput, SystemRefusesAnInvalidAreaAndAnIterationCountOutOfRange) {
  // A valid area goes in first, so that the refused one has something to leave in place.
  ASSERT_TRUE(nav().SetWalkableArea(engine::WalkableArea::Rectangle({-1, -1}, {1, 1})));
  LogCapture log;
  EXPECT_FALSE(nav().SetWalkableArea(engine::WalkableArea::Ribbon({}, 1.0f)));
  EXPECT_EQ(nav().walkableArea().kind(), engine::WalkableArea::Kind::Rectangle);
  // One value below the accepted range and one above it; the count must still be 4 after both.
  nav().SetSolverIterations(0);
  nav().SetSolverIterations(100);
  EXPECT_EQ(nav().solverIterations(), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "solver iterations"));
}
