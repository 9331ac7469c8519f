// Preparing for a burst of enabled copies: room made ahead in lists, the systems a template's
// components register with asked once each for the room its copies need, and components with
// nothing to wait for counted as started when enabled (they never enter the queue for Start).
#include <vector>

#include "platform/core/RoomAhead.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// A system that only records the room it is asked for.
class RoomLog : public WorldSystem {
 public:
  std::vector<int> asked;
  void Step() override {}
  void MakeRoomFor(int entries) override { asked.push_back(entries); }
};
class FirstLog : public RoomLog {
 public:
  static constexpr FramePhase kPhase = FramePhase::Tweens;
};
class SecondLog : public RoomLog {
 public:
  static constexpr FramePhase kPhase = FramePhase::Audio;
};

class UsesFirst : public Component {
  ENGINE_COMPONENT(UsesFirst)
 public:
  WorldSystem* RegistersWith() const override { return &world().System<FirstLog>(); }
};
class AlsoUsesFirst : public Component {
  ENGINE_COMPONENT(AlsoUsesFirst)
 public:
  WorldSystem* RegistersWith() const override { return &world().System<FirstLog>(); }
};
class UsesSecond : public Component {
  ENGINE_COMPONENT(UsesSecond)
 public:
  WorldSystem* RegistersWith() const override { return &world().System<SecondLog>(); }
};
class NoHooks : public Component {
  ENGINE_COMPONENT(NoHooks)
};
class Updating : public Component {
  ENGINE_COMPONENT(Updating)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
// Declared without ENGINE_COMPONENT: its hooks are unknown, so it is taken to have a Start.
class Undeclared : public Component {
 public:
  int starts = 0;
  void Start() override { ++starts; }
};

using RoomForCopies = WorldFixture;

TEST(RoomAhead, RoomKeepsTheEntriesAndLaterAppendsStayInPlace) {
  std::vector<int> list{4, 5, 6};
  MakeRoom(list, 1000);
  EXPECT_EQ(list, (std::vector<int>{4, 5, 6}));
  ASSERT_GE(list.capacity(), 1003u);
  const int* storage = list.data();
  for (int i = 0; i < 1000; ++i) list.push_back(i);
  EXPECT_EQ(list.data(), storage) << "the appends fitted in the room made";

  MakeRoomUpTo(list, 10);  // less than it holds: nothing changes
  EXPECT_EQ(list.size(), 1003u);
  EXPECT_EQ(list.data(), storage);
}

TEST_F(RoomForCopies, EachSystemIsAskedOnceForWhatAllTheCopiesOfTheTreeNeed) {
  GameObject* original = GameObject::Create("Original");
  original->SetActive(false);
  original->AddComponent<UsesFirst>();
  original->AddComponent<UsesSecond>();
  original->AddComponent<NoHooks>();
  GameObject* child = GameObject::Create("Child", &original->transform());
  child->AddComponent<AlsoUsesFirst>();
  child->AddComponent<UsesFirst>();

  world.MakeRoomForCopies(*original, 50);
  EXPECT_EQ(world.System<FirstLog>().asked, std::vector<int>{150}) << "three registrations per copy, in one request";
  EXPECT_EQ(world.System<SecondLog>().asked, std::vector<int>{50});

  world.MakeRoomForCopies(*original, 0);
  EXPECT_EQ(world.System<FirstLog>().asked.size(), 1u) << "no copies, no request";
}

TEST_F(RoomForCopies, AComponentWithoutHooksAfterEnableIsStartedWhenEnabled) {
  GameObject* object = GameObject::Create("A");
  object->SetActive(false);
  NoHooks* plain = object->AddComponent<NoHooks>();
  Updating* updating = object->AddComponent<Updating>();
  Undeclared* undeclared = object->AddComponent<Undeclared>();
  EXPECT_FALSE(plain->started());

  object->SetActive(true);
  EXPECT_TRUE(plain->started()) << "nothing to wait for";
  EXPECT_FALSE(updating->started()) << "its Start and first Update wait for the next frame";
  EXPECT_FALSE(undeclared->started());
  EXPECT_EQ(updating->updates, 0);

  Frames(1);
  EXPECT_TRUE(updating->started());
  EXPECT_EQ(updating->updates, 1);
  EXPECT_EQ(undeclared->starts, 1) << "a type of unknown hooks still gets its Start";
  Frames(1);
  EXPECT_EQ(undeclared->starts, 1);
}

}  // namespace
