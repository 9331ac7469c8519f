// Steering of single agents and pairs: arriving, limits, spacing, turning.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/nav/NavFixture.h"
#include "platform/nav/DiscOverlap.h"

using engine::NavAgent;

// The tests run the world at a fixed 60 Hz and compare positions, velocities and headings with
// limits worked out from the settings, so changing a speed or distance here may also call for a
// longer run time.
class NavAgentSteering : public NavFixture {};

// Checks both sides of the stop: close enough to count as arrived, but not closer than the
// stopping distance asks.
TEST_F(NavAgentSteering, ReachesItsDestinationAndStopsWithinStoppingDistance) {
  struct Case {
    float stoppingDistance;
    glm::vec3 from, to;
  };
  const Case cases[] = {
      {0.0f, {0, 0, 0}, {5, 0, 3}},     {0.5f, {0, 0, 0}, {-4, 0, 6}},
      {1.5f, {2, 1, 2}, {2, 1, 12}},     // starts above the ground: the height is kept
      {0.0f, {0, 0, 0}, {0.05f, 0, 0}},  // a tiny step
      {2.0f, {0, 0, 0}, {1, 0, 0}},      // already within the stopping distance: does not move
  };
  for (const Case& c : cases) {
    NavAgent* agent = MakeAgent("walker", c.from);
    agent->SetStoppingDistance(c.stoppingDistance);
    ASSERT_TRUE(agent->SetDestination(c.to));
    Seconds(8.0f);
    const glm::vec3 end = At(agent);
    EXPECT_LE(agent->remainingDistance(), c.stoppingDistance + 1e-3f) << "stopping " << c.stoppingDistance;
    const float startGap = Ground(c.from, c.to);
    // The smaller of the two distances covers an agent that starts inside its stopping distance:
    // with a gap of 1 and a stopping distance of 2 it must remain 1 away.
    EXPECT_GE(agent->remainingDistance(), std::min(startGap, c.stoppingDistance) - 0.02f) << "walked past the stop";
    EXPECT_NEAR(end.y, c.from.y, 1e-5f);
    EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
    Seconds(1.0f);
    EXPECT_LT(Ground(At(agent), end), 1e-4f) << "moved after stopping";
    engine::Destroy(&agent->gameObject());
  }
}

TEST_F(NavAgentSteering, SpeedAndAccelerationLimitsHoldEveryFrame) {
  struct Case {
    float speed, acceleration;
  };
  // Typical values, then a slow build-up to a high speed, then an almost instant one.
  for (const Case& c : {Case{3.5f, 8.0f}, Case{10.0f, 2.0f}, Case{1.0f, 100.0f}}) {
    NavAgent* agent = MakeAgent("limited", {0, 0, 0}, c.speed, c.acceleration);
    // Far enough to reach top speed: speeding up and braking take speed^2 / acceleration.
    const float trip = 5.0f + 1.5f * c.speed * c.speed / c.acceleration;
    // The direction (0.6, 0.8) has length 1, so the goal is exactly trip away. With speed 10 and
    // acceleration 2, trip is 80: speeding up and braking use 50 and leave 30 at top speed.
    agent->SetDestination({0.6f * trip, 0, 0.8f * trip});
    glm::vec3 previousVelocity(0.0f), previousPosition = At(agent);
    float fastest = 0.0f;
    // Ends on arrival, or after a minute of frames if the agent never gets there.
    for (int frame = 0; frame < 60 * 60 && agent->remainingDistance() > 1e-3f; ++frame) {
      Frames(1);
      const glm::vec3 v = agent->velocity();
      ASSERT_LE(glm::length(v), c.speed + 1e-4f) << "frame " << frame;
      // The velocity is measured from positions, which carry float rounding at tens of units.
      ASSERT_LE(glm::length(v - previousVelocity), c.acceleration * kDt + 2e-3f) << "frame " << frame;
      // Checks the distance really covered as well, so a wrong reported velocity cannot hide a
      // jump.
      ASSERT_LE(Ground(At(agent), previousPosition), c.speed * kDt + 1e-5f) << "frame " << frame;
      fastest = std::max(fastest, glm::length(v));
      previousVelocity = v;
      previousPosition = At(agent);
    }
    EXPECT_LT(agent->remainingDistance(), 1e-3f) << "never arrived at speed " << c.speed;
    EXPECT_GT(fastest, 0.99f * c.speed) << "never reached top speed";
    engine::Destroy(&agent->gameObject());
  }
}

// Two agents cannot both stand on the goal, so they have to settle side by side and stay still.
TEST_F(NavAgentSteering, TwoAgentsSentToOnePointEndTwoRadiiApart) {
  struct Case {
    float radius;
    glm::vec3 a, b;
  };
  const Case cases[] = {
      {0.15f, {-3, 0, 0}, {3, 0, 1}},
      {0.5f, {0, 0, -4}, {1, 0, 4}},
      {0.15f, {2, 0, 2}, {2, 0, 2}},  // spawned on the same spot
  };
  const glm::vec3 target(0, 0, 0);
  for (const Case& c : cases) {
    NavAgent* first = MakeAgent("first", c.a, 3.5f, 8.0f, c.radius);
    NavAgent* second = MakeAgent("second", c.b, 3.5f, 8.0f, c.radius);
    first->SetDestination(target);
    second->SetDestination(target);
    Seconds(6.0f);
    const float gap = Ground(At(first), At(second));
    EXPECT_NEAR(gap, 2.0f * c.radius, 0.02f) << "radius " << c.radius;
    // The point lies between them: one stands on it or both round it.
    const float nearer = std::min(Ground(At(first), target), Ground(At(second), target));
    const float farther = std::max(Ground(At(first), target), Ground(At(second), target));
    EXPECT_LT(nearer, c.radius + 0.01f);
    EXPECT_LT(farther, 2.0f * c.radius + 0.01f);
    EXPECT_LT(glm::length(first->velocity()) + glm::length(second->velocity()), 0.01f) << "still pushing";
    // A slow creep could pass the velocity check, so the position is compared again after 2 more
    // seconds.
    const glm::vec3 settled = At(first);
    Seconds(2.0f);
    EXPECT_LT(Ground(At(first), settled), 0.01f) << "the pair keeps drifting";
    engine::Destroy(&first->gameObject());
    engine::Destroy(&second->gameObject());
  }
}

// The goal is the spawn point itself, so only the agents' spacing can move them.
TEST_F(NavAgentSteering, AHeapSpawnedOnOneSpotSpreadsWithoutOverlap) {
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 40; ++i) {
    agents.push_back(MakeAgent("heap" + std::to_string(i), {1, 0, 1}, 3.5f, 8.0f, 0.15f));
    agents.back()->SetDestination({1, 0, 1});
  }
  Seconds(4.0f);
  std::vector<glm::vec2> centres;
  std::vector<float> radii;
  for (NavAgent* agent : agents) {
    const glm::vec3 p = At(agent);
    // Coincident centres have no direction between them, and normalising a zero vector gives NaN,
    // which would spread into the positions.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    centres.emplace_back(p.x, p.z);
    radii.push_back(agent->radius());
  }
  engine::SpatialHashGrid grid;
  // Centres and radii are matched by index. The allowed overlap of 0.03 is a tenth of the spacing
  // two agents need.
  EXPECT_LT(engine::LargestOverlap(centres.data(), radii.data(), 40, grid), 0.03f);
  // Packed round the point: 40 discs of radius 0.15 fit within about 1.2 of it.
  for (const glm::vec2& c : centres) EXPECT_LT(glm::length(c - glm::vec2(1, 1)), 1.3f);
}

TEST_F(NavAgentSteering, TurnsTowardsItsVelocityAtItsAngularSpeed) {
  // Acceleration 50 reaches speed 2 within three frames, so the wanted heading is settled almost
  // from the start.
  NavAgent* agent = MakeAgent("turner", {0, 0, 0}, 2.0f, 50.0f);
  agent->SetAngularSpeed(90.0f);
  agent->SetDestination({20, 0, 0});  // to the right; the object faces +z
  float heading = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const glm::vec3 f = agent->transform().forward();
    // The arguments are x then z, so +z is heading 0 and +x is 90 degrees. The turn stays between
    // the two, so the angle never wraps and plain differences are enough.
    const float now = std::atan2(f.x, f.z);
    // 90 degrees a second is 1.5 a frame; the turn takes about 60 of the 120 frames.
    ASSERT_LE(now - heading, glm::radians(90.0f) * kDt + 1e-4f) << "turned too fast at frame " << frame;
    ASSERT_GE(now - heading, -1e-5f) << "turned the long way";
    heading = now;
  }
  EXPECT_NEAR(heading, glm::radians(90.0f), 1e-3f);
  EXPECT_NEAR(agent->transform().up().y, 1.0f, 1e-5f) << "turning tilted the object";

  // Angular speed 0 is a valid setting: the agent walks left while still facing +z.
  NavAgent* still = MakeAgent("no turning", {0, 0, 5});
  still->SetAngularSpeed(0.0f);
  still->SetDestination({-10, 0, 5});
  Seconds(1.0f);
  EXPECT_NEAR(still->transform().forward().z, 1.0f, 1e-6f);
}

// A walk a tenth of a degree off its facing leaves the object as it is (jostling in formation
// does not turn members); one a degree off turns it onto the walk.
TEST_F(NavAgentSteering, ATurnTooSmallToSeeIsNotMade) {
  // Walks an agent for a second towards a goal the given number of degrees off +z and returns its
  // heading in degrees. The x argument keeps the second agent clear of the first, which is still
  // walking.
  auto walkOff = [&](const char* name, float x, float degrees) {
    NavAgent* agent = MakeAgent(name, {x, 0, 0}, 2.0f, 50.0f);
    agent->SetAngularSpeed(90.0f);
    agent->SetDestination({x + 40.0f * std::tan(glm::radians(degrees)), 0, 40});
    Seconds(1.0f);
    const glm::vec3 f = agent->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  };
  // Exactly zero, because the rotation must not be written at all.
  EXPECT_EQ(walkOff("a tenth", 0.0f, 0.1f), 0.0f);
  EXPECT_NEAR(walkOff("one degree", 5.0f, 1.0f), 1.0f, 0.25f);
}

TEST_F(NavAgentSteering, StoppedAgentBrakesAndStaysThenResumes) {
  NavAgent* agent = MakeAgent("stopper", {0, 0, 0}, 4.0f, 8.0f);
  agent->SetDestination({0, 0, 40});
  Seconds(1.0f);
  agent->SetStopped(true);
  float previous = glm::length(agent->velocity());
  // From speed 4 at 8 a second braking takes half a second, so 60 frames also cover a stretch at
  // rest.
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    const float now = glm::length(agent->velocity());
    ASSERT_LE(previous - now, 8.0f * kDt + 1e-4f) << "braked harder than its acceleration";
    previous = now;
  }
  EXPECT_LT(previous, 1e-4f);
  const glm::vec3 held = At(agent);
  Seconds(1.0f);
  EXPECT_LT(Ground(At(agent), held), 1e-4f);
  // The destination survived the stop, so none is set again. About 36 units remain, roughly 9.5
  // seconds at speed 4.
  agent->SetStopped(false);
  Seconds(12.0f);
  EXPECT_LT(agent->remainingDistance(), 1e-3f);
}

TEST_F(NavAgentSteering, ResetPathBrakesToAStopWithoutADestination) {
  NavAgent* agent = MakeAgent("resetter", {0, 0, 0}, 4.0f, 8.0f);
  agent->SetDestination({0, 0, 40});
  Seconds(1.0f);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasDestination());
  // Without a destination the distance reads 0, just as on arrival, so hasDestination is what
  // tells the two apart.
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  Seconds(1.0f);
  EXPECT_LT(glm::length(agent->velocity()), 1e-4f);
}

TEST_F(NavAgentSteering, TimeScaleZeroFreezesAgents) {
  NavAgent* agent = MakeAgent("frozen", {0, 0, 0});
  agent->SetDestination({10, 0, 0});
  Seconds(0.5f);
  const glm::vec3 before = At(agent);
  // Scaled time stands still, so the agent must keep its exact position.
  world.time().timeScale = 0.0f;
  Seconds(1.0f);
  EXPECT_EQ(At(agent), before);
  world.time().timeScale = 1.0f;
  // Walking resumes without a new destination.
  Seconds(0.5f);
  EXPECT_GT(At(agent).x, before.x);
}
