// Agents in the scene: enabling and disabling, code moving objects, parents that move,
// walkable areas, and objects destroyed or deactivated during the frame.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "platform/nav/NavFixture.h"

using engine::GameObject;
using engine::NavAgent;

namespace {
// Runs a callback in Update (before the navigation step of the same frame).
class OnUpdate : public engine::Component {
  ENGINE_COMPONENT(OnUpdate)
 public:
  OnUpdate() = default;
  // Takes the callable by value and moves it in, so whatever it captures by reference must outlive
  // the component's updates.
  explicit OnUpdate(std::function<void()> call) : call_(std::move(call)) {}
  void Update() override {
    // A default constructed component holds no callable, and calling an empty std::function
    // throws.
    if (call_) call_();
  }

 private:
  std::function<void()> call_;
};

// Records its object's world position in LateUpdate, after the navigation step, into a list
// that outlives the object.
class LatePosition : public engine::Component {
  ENGINE_COMPONENT(LatePosition)
 public:
  LatePosition() = default;
  // The list is borrowed, not owned.
  explicit LatePosition(std::vector<glm::vec3>* seen) : seen_(seen) {}
  void LateUpdate() override {
    // The pointer is null after default construction, in which case nothing is recorded.
    if (seen_) seen_->push_back(transform().position());
  }

 private:
  std::vector<glm::vec3>* seen_ = nullptr;
};

// A crowd holder that runs forward and sends each agent to its slot, given in the holder's
// space, every frame (as the game's formation does).
class RunningHolder : public engine::Component {
  ENGINE_COMPONENT(RunningHolder)
 public:
  // Moves first and sends the slots afterwards, so the destinations belong to this frame's
  // position. With the order swapped the agents would aim one frame behind the holder.
  void Update() override {
    transform().Translate(velocity * engine::Time::deltaTime(), engine::Space::World);
    // Destinations are world points: a slot at z 0.4 under an unrotated holder at z 8 becomes 8.4.
    // The loop runs over agents, so slots needs at least as many entries, in the same order.
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(transform().TransformPoint(slots[i]));
  }
  glm::vec3 velocity{0.0f};
  // Plain pointers that are used on each update; the agents must stay alive as long as the holder
  // runs.
  std::vector<NavAgent*> agents;
  std::vector<glm::vec3> slots;
};
}  // namespace

class NavAgentScene : public NavFixture {};

// Checks that a disabled agent neither writes to its object nor remembers where it last stood, yet
// keeps its destination.
TEST_F(NavAgentScene, DisabledAgentLeavesItsObjectToCodeAndResumesFromThereWhenEnabled) {
  engine::NavMeshAgent* agent = MakeAgent("member", {0, 0, 0});
  agent->SetDestination({6, 0, 0});
  Seconds(0.5f);
  agent->SetEnabled(false);
  // A disabled agent leaves the system's count at once, with no frame in between.
  EXPECT_EQ(nav().agentCount(), 0);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  // Code (a tween, say) carries the object somewhere else over a second.
  glm::vec3 placed(0.0f);
  for (int frame = 1; frame <= 60; ++frame) {
    // Goes in even steps from near (-2, 0, 0) to (-2, 0.5, 3); frame 30 gives (-2, 0.25, 1.5). The
    // comparison below is exact, so any write by the agent shows.
    placed = {-2.0f, 0.5f * frame / 60.0f, 3.0f * frame / 60.0f};
    agent->transform().SetPosition(placed);
    Frames(1);
    ASSERT_EQ(At(agent), placed) << "the disabled agent moved its object at frame " << frame;
  }
  agent->SetEnabled(true);
  Frames(1);
  // One frame at full speed covers about 0.06 units, while a jump back to the place of disabling
  // would be roughly 4.
  EXPECT_LE(Ground(At(agent), placed), agent->speed() * kDt + 1e-5f) << "jumped back to where it was disabled";
  EXPECT_NEAR(At(agent).y, placed.y, 1e-5f);
  EXPECT_TRUE(agent->hasDestination()) << "the destination was kept";
  Seconds(6.0f);
  // The object still stands at height 0.5 and the destination is at 0, so this passes only because
  // the remaining distance leaves height out.
  EXPECT_LT(agent->remainingDistance(), 1e-3f);
}

// Covers two ways of moving an enabled agent: writing the transform directly, and Warp, which must
// also clear the velocity.
TEST_F(NavAgentScene, CodeMovingTheObjectOfAnEnabledAgentIsRespected) {
  NavAgent* agent = MakeAgent("member", {0, 0, 0});
  agent->SetDestination({0, 0, 20});
  Seconds(0.5f);
  agent->transform().SetPosition({5, 0, 5});
  Frames(1);
  // The agent has to carry on from the new place, so it may be at most one frame's walk away from
  // it.
  EXPECT_LE(Ground(At(agent), {5, 0, 5}), agent->speed() * kDt + 1e-4f);
  ASSERT_TRUE(agent->Warp({-5, 0, 0}));
  EXPECT_EQ(At(agent), glm::vec3(-5, 0, 0));
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  Frames(1);
  // Starting from rest, one frame of acceleration 8 gives 8 / 60 / 60, about 0.002 units. An agent
  // that kept its speed of 3.5 would cover about 0.06.
  EXPECT_LE(Ground(At(agent), {-5, 0, 0}), 8.0f * kDt * kDt + 1e-5f) << "Warp kept the old velocity";
}

// Children with an agent must walk after a moving parent instead of being carried by it. The mean
// distance to the slots is followed through three stages: falling behind, catching up, and a
// sudden sidestep of the parent.
TEST_F(NavAgentScene, AgentsUnderARunningParentLagBehindTheirSlotsAndCatchUp) {
  GameObject* holder = GameObject::Create("crowd");
  auto* run = holder->AddComponent<RunningHolder>();
  // Below the members' top speed of 10, which leaves them 2 units a second for closing the gap.
  run->velocity = {0, 0, 8};
  GameObject* plain = GameObject::Create("plain child", &holder->transform());  // no agent: dragged
  for (int i = 0; i < 7; ++i) {
    const float a = glm::radians(60.0f * i);
    // Slot 0 is the centre and the other six lie on a ring of radius 0.4, 60 degrees apart.
    // Neighbours are then 0.4 apart, more than the 0.3 that two radii of 0.15 need, so all slots
    // can be filled together.
    const glm::vec3 slot = i == 0 ? glm::vec3(0.0f) : glm::vec3(0.4f * std::cos(a), 0.0f, 0.4f * std::sin(a));
    run->agents.push_back(MakeAgent("member" + std::to_string(i), slot, 10.0f, 20.0f, 0.15f, &holder->transform()));
    run->slots.push_back(slot);
  }
  // Slots are taken to world space at the moment of the call, so the gap is measured against where
  // the holder is now.
  auto meanGap = [&] {
    float sum = 0.0f;
    for (size_t i = 0; i < run->agents.size(); ++i)
      sum += Ground(At(run->agents[i]), holder->transform().TransformPoint(run->slots[i]));
    return sum / static_cast<float>(run->agents.size());
  };

  Frames(1);
  EXPECT_NEAR(plain->transform().position().z, 8.0f * kDt, 1e-5f);
  // The holder moves about 0.133 in a frame and a dragged member would move as far. The limit is a
  // quarter of that, while acceleration 20 from rest gives under 0.006.
  for (size_t i = 0; i < run->agents.size(); ++i)
    EXPECT_LT(At(run->agents[i]).z - run->slots[i].z, 0.25f * 8.0f * kDt) << "member " << i << " was dragged";
  float previousGap = meanGap();
  // At acceleration 20 a member needs 0.4 seconds, or 24 frames, to match the holder's speed of 8.
  // The 16 frames run by the end of this loop all fall before that, so the gap must still be
  // growing.
  for (int frame = 0; frame < 15; ++frame) {  // falling behind while it speeds up
    Frames(1);
    EXPECT_GT(meanGap(), previousGap) << "frame " << frame;
    previousGap = meanGap();
  }
  EXPECT_GT(previousGap, 0.3f);
  Seconds(4.0f);
  EXPECT_LT(meanGap(), 0.02f) << "did not catch up";
  for (size_t i = 0; i < run->agents.size(); ++i) {
    // The velocity is in world terms: a member resting in its slot still reports the holder's 8.
    EXPECT_NEAR(glm::length(run->agents[i]->velocity()), 8.0f, 0.05f);
    EXPECT_LT(glm::length(run->agents[i]->transform().localPosition() - run->slots[i]), 0.05f);
  }
  // The parent stops and steps sideways: the members walk after it instead of jumping.
  run->velocity = glm::vec3(0.0f);
  const glm::vec3 before = At(run->agents[0]);
  holder->transform().Translate({2, 0, 0}, engine::Space::World);
  Frames(1);
  // The holder jumped 2 units, but a member may cover only one frame at speed 10, about 0.17.
  EXPECT_LT(Ground(At(run->agents[0]), before), 10.0f * kDt + 1e-4f);
  Seconds(3.0f);
  EXPECT_LT(meanGap(), 0.02f);
}

// Checks that changing parents is not taken for movement: the agent stays at its world place while
// its local position changes.
TEST_F(NavAgentScene, RecreatingTheParentLinkKeepsTheWorldPlace) {
  // The crowd is re-anchored on the track: members are detached, the holder moves, members are
  // attached again, all keeping their world positions.
  GameObject* holder = GameObject::Create("crowd");
  NavAgent* agent = MakeAgent("member", {1, 0, 1}, 3.5f, 8.0f, 0.15f, &holder->transform());
  // The destination is the spot it stands on, so any movement seen later comes from the change of
  // parent.
  agent->SetDestination({1, 0, 1});
  Frames(2);
  agent->transform().SetParent(nullptr, true);
  // Moved while the member is detached, so the member is not carried along.
  holder->transform().SetPosition({0, 0, 30});
  agent->transform().SetParent(&holder->transform(), true);
  Frames(1);
  EXPECT_LT(Ground(At(agent), {1, 0, 1}), 1e-4f);
  // World z 1 under a holder at z 30 is local z -29.
  EXPECT_NEAR(agent->transform().localPosition().z, -29.0f, 1e-4f);
}

// Pushes a crowd against the edge of several kinds of area and checks every agent after every
// frame. The checks in the table are written apart from the area code, so they do not inherit its
// mistakes.
TEST_F(NavAgentScene, AgentsNeverLeaveTheWalkableArea) {
  // A quarter circle of radius 10 in 5 degree steps, 19 points in all.
  const std::vector<glm::vec3> arc = [] {
    std::vector<glm::vec3> line;
    for (int d = 0; d <= 90; d += 5)
      line.emplace_back(10.0f * std::cos(glm::radians(float(d))), 0.0f, 10.0f * std::sin(glm::radians(float(d))));
    return line;
  }();
  auto distanceToArc = [&](glm::vec3 p) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < arc.size(); ++i) {
      const glm::vec2 a(arc[i].x, arc[i].z), b(arc[i + 1].x, arc[i + 1].z), q(p.x, p.z);
      // Projects the point onto the segment and clamps to its ends, so t 0 is a and t 1 is b.
      // Neighbouring arc points differ, so the divisor is not zero.
      const float t = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      best = std::min(best, glm::length(q - (a + (b - a) * t)));
    }
    return best;
  };
  struct Case {
    const char* name;
    engine::WalkableArea area;
    // Takes a position and the agent's radius, and tells whether the whole disc lies within the
    // area, give or take 1e-4 for rounding.
    std::function<bool(glm::vec3, float)> inside;
    glm::vec3 start;
  };
  const float r = 0.15f;
  // The custom area comes first, while the system has stepped no other kind of area.
  std::vector<Case> cases;
  cases.push_back({"disc",
                   engine::WalkableArea::Custom([](glm::vec2 p, float rr) {
                     // The centre must stay a radius short of the edge: 1.5 - 0.15 = 1.35. A point
                     // at (2.7, 0) is scaled by a half to (1.35, 0). The origin takes the first
                     // branch, so there is no division by zero.
                     const float limit = 1.5f - rr;
                     return glm::length(p) <= limit ? p : p * (limit / glm::length(p));
                   }),
                   [](glm::vec3 p, float rr) { return std::hypot(p.x, p.z) <= 1.5f - rr + 1e-4f; },
                   {0, 0, 0}});
  cases.push_back({"disc, many points a call",
                   engine::WalkableArea::CustomMany([](std::span<const glm::vec2> points, std::span<const float> radius,
                                                       std::span<glm::vec2> clamped) {
                     // The three spans share their indexes, and each point is clamped with its own
                     // radius to the same disc as in the case before.
                     for (size_t i = 0; i < points.size(); ++i) {
                       const float limit = 1.5f - radius[i];
                       const glm::vec2 p = points[i];
                       clamped[i] = glm::length(p) <= limit ? p : p * (limit / glm::length(p));
                     }
                   }),
                   [](glm::vec3 p, float rr) { return std::hypot(p.x, p.z) <= 1.5f - rr + 1e-4f; },
                   {0, 0, 0}});
  // Half the width is 1, so centres may reach x 0.85 on either side. The goals at x 20 and -20
  // press against both edges.
  cases.push_back({"strip",
                   engine::WalkableArea::Rectangle({-1.0f, -50.0f}, {1.0f, 50.0f}),
                   [](glm::vec3 p, float rr) { return std::fabs(p.x) <= 1.0f - rr + 1e-4f; },
                   {0, 0, 0}});
  // Starts just inside the first end of the arc, where the centre line passes through (10, 0, 0).
  cases.push_back({"ribbon",
                   engine::WalkableArea::Ribbon(arc, 1.0f),
                   [&](glm::vec3 p, float rr) { return distanceToArc(p) <= 1.0f - rr + 1e-4f; },
                   {10, 0, 0.5f}});
  for (Case& c : cases) {
    // Replaces the area of the previous case, whose agents are already destroyed by then.
    ASSERT_TRUE(nav().SetWalkableArea(c.area)) << c.name;
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 30; ++i) {
      // Starts are about 0.014 apart, far closer than two radii, so the crowd's own spreading
      // presses on the edge as well as the goals do.
      agents.push_back(MakeAgent(c.name, c.start + glm::vec3(0.01f * i, 0, 0.01f * i), 6.0f, 30.0f, r));
      // Everyone pushes for a point far outside, on alternating sides.
      agents.back()->SetDestination(i % 2 ? glm::vec3(20, 0, 3) : glm::vec3(-20, 0, -3));
    }
    for (int frame = 0; frame < 240; ++frame) {
      Frames(1);
      for (NavAgent* agent : agents)
        ASSERT_TRUE(c.inside(At(agent), r))
            << c.name << " left at frame " << frame << ": (" << At(agent).x << ", " << At(agent).z << ")";
    }
    for (NavAgent* agent : agents) engine::Destroy(&agent->gameObject());
  }
}

// Changes the set of agents from inside one frame, before its navigation step, in all the ways
// listed in the callback. It then checks the count, that those left out stay put, and that the
// others arrive.
TEST_F(NavAgentScene, AgentsDestroyedOrDeactivatedInTheFrameAreLeftOutAndTheRestCarryOn) {
  std::vector<NavAgent*> agents;
  std::vector<glm::vec3> goals;
  for (int i = 0; i < 10; ++i) {
    // Speeds run from 1 to 5.5, and the walks grow with them from 5 to 14 units.
    agents.push_back(MakeAgent("agent " + std::to_string(i), {float(i), 0, 0}, 1.0f + 0.5f * i));
    goals.emplace_back(float(i), 0, 5.0f + i);
    agents.back()->SetDestination(goals.back());
  }
  std::vector<engine::Ref<GameObject>> refs;
  // References that turn false once their object is gone; the raw pointers in agents cannot tell.
  for (NavAgent* agent : agents) refs.emplace_back(&agent->gameObject());
  std::vector<glm::vec3> seenLate;
  agents[1]->gameObject().AddComponent<LatePosition>(&seenLate);
  // Fetched now, because agents[6] must not be used after its component is destroyed, while the
  // object lives on.
  GameObject* sixth = &agents[6]->gameObject();
  NavAgent* newcomer = nullptr;
  GameObject* driver = GameObject::Create("driver");
  int frame = 0;
  glm::vec3 atDestroy(0.0f);
  driver->AddComponent<OnUpdate>([&] {
    // Counts frames and acts on the 20th alone.
    if (++frame != 20) return;
    // Read before the navigation step of this frame, which must then leave the doomed object here.
    atDestroy = At(agents[1]);
    engine::Destroy(&agents[1]->gameObject());
    engine::Destroy(&agents[4]->gameObject());
    agents[2]->gameObject().SetActive(false);
    agents[7]->gameObject().SetActive(false);
    agents[9]->gameObject().SetActive(false);  // deactivated and destroyed in one frame
    engine::Destroy(&agents[9]->gameObject());
    engine::Destroy(agents[6]);  // the component alone
    newcomer = MakeAgent("newcomer", {-3, 0, 0});
    newcomer->SetDestination({-3, 0, 4});
  });
  Seconds(0.5f);
  ASSERT_EQ(frame, 30);
  // The navigation step ran after the destruction in the same frame and left the doomed
  // object where it was.
  ASSERT_EQ(seenLate.size(), 20u);
  EXPECT_NE(seenLate[18], seenLate[17]) << "the agent was walking until then";
  EXPECT_EQ(seenLate[19], atDestroy);
  EXPECT_FALSE(refs[1] || refs[4] || refs[9]);
  // Ten agents, less the destroyed 1, 4 and 9, the inactive 2 and 7, and the lone component of 6,
  // plus the newcomer: 5. Agent 9 was also deactivated but is counted once.
  EXPECT_EQ(nav().agentCount(), 10 - 3 - 2 - 1 + 1);

  const glm::vec3 sleeping = At(agents[2]);
  const glm::vec3 parked = sixth->transform().position();  // its agent component is gone
  Seconds(12.0f);
  EXPECT_EQ(At(agents[2]), sleeping);
  EXPECT_EQ(sixth->transform().position(), parked);
  for (int i : {0, 3, 5, 8}) EXPECT_LT(agents[i]->remainingDistance(), 1e-3f) << "agent " << i;
  EXPECT_LT(newcomer->remainingDistance(), 1e-3f);

  // Its destination was kept while it was inactive. Under 7 units at speed 2 take less than 4
  // seconds.
  agents[2]->gameObject().SetActive(true);
  Seconds(8.0f);
  EXPECT_LT(agents[2]->remainingDistance(), 1e-3f) << "the reactivated agent did not resume";
}

TEST_F(NavAgentScene, ObjectWhoseAgentComponentWasDestroyedIsNoLongerMoved) {
  NavAgent* agent = MakeAgent("member", {0, 0, 0});
  // Taken while the component is alive, since the agent pointer is not valid after Destroy.
  GameObject& object = agent->gameObject();
  agent->SetDestination({0, 0, 10});
  Seconds(0.5f);
  engine::Destroy(agent);  // outside a frame: at once
  EXPECT_EQ(nav().agentCount(), 0);
  const glm::vec3 left = object.transform().position();
  Seconds(1.0f);
  EXPECT_EQ(object.transform().position(), left);
}

// Uses settings that differ from the fixture's defaults, so matching values must have come from
// the original. The two agents then get different goals.
TEST_F(NavAgentScene, InstantiateCopiesTheSettingsAndTheCopyWalksOnItsOwn) {
  NavAgent* original = MakeAgent("template", {0, 0, 0}, 2.5f, 6.0f, 0.3f);
  original->SetStoppingDistance(0.25f);
  original->SetAngularSpeed(45.0f);
  original->SetDestination({0, 0, 4});
  // Cloned before any frame has run, so the copy starts on the same spot and the pair also has to
  // separate.
  auto* copy = engine::Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->speed(), 2.5f);
  EXPECT_EQ(copy->acceleration(), 6.0f);
  EXPECT_EQ(copy->radius(), 0.3f);
  EXPECT_EQ(copy->stoppingDistance(), 0.25f);
  EXPECT_EQ(copy->angularSpeed(), 45.0f);
  EXPECT_EQ(copy->destination(), glm::vec3(0, 0, 4));
  EXPECT_EQ(nav().agentCount(), 2);
  // Must not reach the original, which still has to end near (0, 0, 4).
  copy->SetDestination({4, 0, 0});
  Seconds(5.0f);
  EXPECT_LE(original->remainingDistance(), 0.25f + 1e-3f);
  EXPECT_LE(copy->remainingDistance(), 0.25f + 1e-3f);
}
