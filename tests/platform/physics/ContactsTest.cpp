/*
 * Drives the trigger contacts through small scenes and checks which Enter and Exit calls arrive,
 * in which order and in which frame. A typical test places a trap and a member, runs frames so
 * that the physics step compares colliders, then reads the probes' counters or the shared journal.
 * Later tests change the scene from inside the callbacks, where an object can leave while its
 * contacts are still being reported. The last ones feed in shapes that cannot be used and check
 * the log as well. Changes to transforms or flags take effect on contacts at the next step, so a
 * frame must run before the result is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/ContactTestSupport.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::SphereCollider;
using Journal = std::vector<std::string>;

class PhysicsContacts : public ContactFixture {};

// Follows one pair through a full cycle. The journal comparison also fixes the order of the two
// calls: the trap hears first, then the member.
TEST_F(PhysicsContacts, EnterOnceWhileTouchingExitOnSeparationThenEnterAgain) {
  GameObject* trap = Trap("Trap", {0, 0, 5});
  GameObject* man = Member("Man", {0, 0, 0});
  Frames(2);
  EXPECT_TRUE(journal.empty());

  // The trap is 1 deep around z = 5, so it spans 4.5 to 5.5 and the member's centre at 5.4 lies
  // inside.
  man->transform().SetPosition({0.5f, 0, 5.4f});
  Frames(1);
  EXPECT_EQ(journal, (Journal{"Trap:Enter:Man", "Man:Enter:Trap"}));
  EXPECT_TRUE(physics().AreTouching(ColliderOf(trap), ColliderOf(man)));
  Frames(5);
  EXPECT_EQ(journal.size(), 2u) << "no repeat while the two keep touching";

  journal.clear();
  man->transform().SetPosition({0, 0, 9});
  Frames(1);
  EXPECT_EQ(journal, (Journal{"Trap:Exit:Man", "Man:Exit:Trap"}));
  EXPECT_FALSE(physics().AreTouching(ColliderOf(trap), ColliderOf(man)));

  journal.clear();
  man->transform().SetPosition({0, 0, 5});
  Frames(2);
  EXPECT_EQ(journal, (Journal{"Trap:Enter:Man", "Man:Enter:Trap"}));
}

// One row of the table: two shapes with their trigger flags, and whether the pair should be
// reported.
struct PairRule {
  const char* name;
  engine::ShapeKind firstShape;
  bool firstIsTrigger;
  engine::ShapeKind secondShape;
  bool secondIsTrigger;
  bool reported;
};

// Adds the collider with its default size. The final return is reached only for a value outside
// the three listed kinds.
Collider* AddShape(GameObject* object, engine::ShapeKind kind) {
  switch (kind) {
    case engine::ShapeKind::Sphere: return object->AddComponent<SphereCollider>();
    case engine::ShapeKind::Box: return object->AddComponent<BoxCollider>();
    case engine::ShapeKind::Capsule: return object->AddComponent<CapsuleCollider>();
  }
  return nullptr;
}

// Runs the rows side by side in one world, with the trigger in first place, in second place, on
// both sides and on neither.
TEST_F(PhysicsContacts, APairCountsWhenAtLeastOneSideIsATrigger) {
  using engine::ShapeKind;
  const PairRule rules[] = {
      {"trigger box, plain sphere", ShapeKind::Box, true, ShapeKind::Sphere, false, true},
      {"plain capsule, trigger box", ShapeKind::Capsule, false, ShapeKind::Box, true, true},
      {"trigger capsule, trigger sphere", ShapeKind::Capsule, true, ShapeKind::Sphere, true, true},
      {"plain box, plain capsule", ShapeKind::Box, false, ShapeKind::Capsule, false, false},
  };
  std::vector<std::pair<GameObject*, GameObject*>> pairs;
  float z = 0;
  for (const PairRule& rule : rules) {
    z += 10;  // far enough apart that the rows do not meet
    GameObject* first = Place(std::string(rule.name) + " A", {0, 0, z});
    // Only 0.8 above the first object, near enough for the default shapes of the reported rows to
    // overlap.
    GameObject* second = Place(std::string(rule.name) + " B", {0, 0.8f, z});
    AddShape(first, rule.firstShape)->isTrigger = rule.firstIsTrigger;
    AddShape(second, rule.secondShape)->isTrigger = rule.secondIsTrigger;
    Probe(first);
    Probe(second);
    pairs.emplace_back(first, second);
  }
  // More than one frame, so a count of 1 also shows that a lasting contact is not reported again.
  Frames(3);
  for (size_t i = 0; i < pairs.size(); ++i) {
    const int expected = rules[i].reported ? 1 : 0;
    EXPECT_EQ(ProbeOf(pairs[i].first).enters, expected) << rules[i].name;
    EXPECT_EQ(ProbeOf(pairs[i].second).enters, expected) << rules[i].name;
    EXPECT_EQ(physics().AreTouching(ColliderOf(pairs[i].first), ColliderOf(pairs[i].second)), rules[i].reported)
        << rules[i].name;
  }
}

TEST_F(PhysicsContacts, LayerMatrixDecidesWhichLayersTouch) {
  // Layer 8 is the member layer. Trap places its object on layer 0, so it is moved to layer 3
  // below to form the pair under test.
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 3)) << "a new world lets every pair collide";
  GameObject* trap = Trap("Trap", {0, 0, 0});
  trap->SetLayer(3);
  Member("Man", {0, 0, 0});

  engine::Physics::IgnoreLayerCollision(8, 3);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(3, 8)) << "the matrix is symmetric";
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 8));
  Frames(2);
  EXPECT_TRUE(journal.empty());

  // Passing false lifts the ignore. The two have overlapped the whole time, so the Enter comes
  // from the rule change and not from a movement.
  engine::Physics::IgnoreLayerCollision(3, 8, false);
  Frames(1);
  EXPECT_EQ(journal, (Journal{"Trap:Enter:Man", "Man:Enter:Trap"}));

  // Ignoring a pair that touches ends it like a separation.
  journal.clear();
  engine::Physics::IgnoreLayerCollision(8, 3);
  Frames(1);
  EXPECT_EQ(journal, (Journal{"Trap:Exit:Man", "Man:Exit:Trap"}));

  engine::LogCapture log;
  // Layers 32 and -1 lie just outside the range at either end, so two lines are expected. The last
  // check shows that the refused 32 did not end up as a change to layer 31.
  engine::Physics::IgnoreLayerCollision(8, 32);
  engine::Physics::IgnoreLayerCollision(-1, 0);
  EXPECT_EQ(log.Count("must both be within 0..31"), 2);
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 31));
}

TEST_F(PhysicsContacts, OnlyEnabledComponentsHearTheirObjectsContacts) {
  GameObject* trap = Trap("Trap", {0, 0, 0});
  // A second probe on an object that already has one. ProbeOf keeps returning the first, so this
  // one must be reached through its own pointer.
  TriggerProbe* silent = Probe(trap);
  silent->SetEnabled(false);
  Member("Man", {0, 0, 0});
  Frames(1);
  EXPECT_EQ(ProbeOf(trap).enters, 1);
  EXPECT_EQ(silent->enters, 0);
}

// Runs a function in Update and notes LateUpdate in the journal.
class OnUpdate : public engine::Component {
  ENGINE_COMPONENT(OnUpdate)
 public:
  Journal* journal = nullptr;
  std::function<void()> action;
  // Runs the action once: it is cleared after the call, so later frames neither repeat it nor
  // write "Update".
  void Update() override {
    if (!action) return;
    action();
    action = nullptr;
    if (journal) journal->push_back("Update");
  }
  void LateUpdate() override {
    // Written in every frame that has a journal, so a test must clear the journal after its
    // warm-up frame.
    if (journal) journal->push_back("LateUpdate");
  }
};

TEST_F(PhysicsContacts, ContactsAreFoundAfterUpdateAndBeforeLateUpdateOfTheSameFrame) {
  Trap("Trap", {0, 0, 5});
  GameObject* man = Member("Man", {0, 0, 0});
  auto* driver = man->AddComponent<OnUpdate>();
  driver->journal = &journal;
  Frames(1);
  journal.clear();
  // The move happens during Update, so the Enter lines can fall between the two notes only if the
  // step runs after Update in that same frame.
  driver->action = [man] { man->transform().SetPosition({0.2f, 0, 5}); };
  Frames(1);
  EXPECT_EQ(journal, (Journal{"Update", "Trap:Enter:Man", "Man:Enter:Trap", "LateUpdate"}));
}

// Destroy called during a frame leaves the object in place until the frame ends, so the step still
// finds these colliders inside the trap. They must be passed over, both when destroyed directly
// and when a parent is destroyed.
TEST_F(PhysicsContacts, AnObjectDestroyedEarlierInTheFrameDoesNotEnter) {
  Trap("Trap", {0, 0, 0});
  GameObject* man = Member("Man", {0, 0, 10});
  GameObject* crowd = Place("Crowd", {0, 0, 10});
  GameObject* child = Member("Child", {0, 0, 10});
  // The child is not named in the action: moving the crowd object carries it into the trap, and
  // destroying the crowd object takes it along.
  child->transform().SetParent(&crowd->transform());
  auto* driver = Place("Driver", {0, 0, 50})->AddComponent<OnUpdate>();
  Frames(1);
  driver->action = [&] {
    // Moved into the trap, then destroyed (it stays until the end of the frame).
    man->transform().SetPosition({0, 0, 0});
    engine::Destroy(man);
    crowd->transform().SetPosition({0, 0, 0});
    engine::Destroy(crowd);
  };
  Frames(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(physics().contactCount(), 0u);
}

TEST_F(PhysicsContacts, MovingAParentOrReparentingMovesTheCollider) {
  Trap("Trap", {0, 0, 20});
  GameObject* holder = Place("Holder", {0, 0, 0});
  GameObject* man = Member("Man", {0, 0, 0});
  man->transform().SetParent(&holder->transform());
  // Local z of 1 puts the member at z = 1 for the first frame, well short of the trap, which
  // begins at 19.5.
  man->transform().SetLocalPosition({0.5f, 0, 1});
  Frames(1);
  holder->transform().SetPosition({0, 0, 19});  // the member sits at z = 20 now
  Frames(1);
  EXPECT_EQ(ProbeOf(man).enters, 1);

  // Re-parented (keeping local placement) under an object far away: it leaves.
  GameObject* elsewhere = Place("Elsewhere", {0, 0, 100});
  // The local z of 1 is kept under a parent at 100, so the member lands at z = 101.
  man->transform().SetParent(&elsewhere->transform(), false);
  Frames(1);
  EXPECT_EQ(ProbeOf(man).exits, 1);
}

// --- Leaving without separating ------------------------------------------------------------

struct LeaveWay {
  const char* name;
  // Receives the object that should leave. The ways that act on a parent need it to have one.
  std::function<void(GameObject*)> leave;
  std::function<void(GameObject*)> comeBack;  // empty when the way cannot be undone
};

std::vector<LeaveWay> LeaveWays() {
  return {
      {"deactivate the object", [](GameObject* o) { o->SetActive(false); }, [](GameObject* o) { o->SetActive(true); }},
      {"disable the collider", [](GameObject* o) { o->GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject* o) { o->GetComponent<Collider>()->SetEnabled(true); }},
      {"deactivate the parent", [](GameObject* o) { o->transform().parent()->gameObject().SetActive(false); },
       [](GameObject* o) { o->transform().parent()->gameObject().SetActive(true); }},
      {"destroy the object", [](GameObject* o) { engine::Destroy(o); }, nullptr},
      {"destroy the parent", [](GameObject* o) { engine::Destroy(&o->transform().parent()->gameObject()); }, nullptr},
  };
}

// Either side leaving ends the contact silently (no Exit: it did not stop touching); coming back while still
// overlapping is a new Enter.
TEST_F(PhysicsContacts, LeavingByDeactivationOrDestructionSendsNoExitAndComingBackEntersAgain) {
  // Two sides times five ways gives ten rounds in the same world, which is why each round must
  // remove what it placed.
  for (bool trapLeaves : {false, true}) {
    for (const LeaveWay& way : LeaveWays()) {
      SCOPED_TRACE(std::string(way.name) + (trapLeaves ? " (trap)" : " (member)"));
      GameObject* parent = Place("Parent", {0, 0, 0});
      GameObject* trap = Trap("Trap", {0, 0, 0});
      GameObject* man = Member("Man", {0, 0, 0});
      GameObject* leaver = trapLeaves ? trap : man;
      GameObject* stayer = trapLeaves ? man : trap;
      // Done for every way, as the parent ways reach through transform().parent().
      leaver->transform().SetParent(&parent->transform());
      // These references turn false once their object is destroyed, whereas the raw pointers would
      // dangle after the destroying ways.
      engine::Ref<GameObject> parentRef(parent), trapRef(trap), manRef(man);
      Frames(1);
      ASSERT_EQ(ProbeOf(stayer).enters, 1);
      // The probes are fetched while both objects exist; ProbeOf could not be called on a
      // destroyed leaver later.
      engine::Ref<TriggerProbe> stayerProbe(&ProbeOf(stayer));
      engine::Ref<TriggerProbe> leaverProbe(&ProbeOf(leaver));

      way.leave(leaver);
      // The second frame would reveal an Exit that arrives late.
      Frames(2);
      EXPECT_EQ(stayerProbe->exits, 0);
      if (leaverProbe) {
        EXPECT_EQ(leaverProbe->exits, 0);
      }
      EXPECT_EQ(physics().contactCount(), 0u);
      if (way.comeBack) {
        // The raw trap and man pointers may be used in this branch because a way that can be
        // undone destroys nothing.
        EXPECT_FALSE(physics().AreTouching(ColliderOf(trap), ColliderOf(man)));
        way.comeBack(leaver);
        Frames(1);
        EXPECT_EQ(stayerProbe->enters, 2);
        EXPECT_EQ(leaverProbe->enters, 2);
        EXPECT_TRUE(physics().AreTouching(ColliderOf(trap), ColliderOf(man)));
      } else {
        EXPECT_FALSE(leaverProbe) << "destroyed at the end of the frame";
      }
      // Clean slate for the next way (outside a frame Destroy is immediate).
      engine::Destroy(parentRef.get());
      engine::Destroy(trapRef.get());
      engine::Destroy(manRef.get());
      // A collider left over at the origin would touch the objects of the next round and spoil its
      // counts.
      EXPECT_EQ(physics().colliderCount(), 0u);
    }
  }
}

// --- Changes made from inside the callbacks -------------------------------------------------

// A trap whose reaction deactivates every member that touches it, with a whole crowd running
// into it in one frame: each member is reported exactly once, and all end up inactive.
TEST_F(PhysicsContacts, TrapDeactivatingEveryMemberOfACrowdEnteringInOneFrame) {
  // The box covers x from -6 to 6, y from 0 to 1 and z from 28 to 32.
  GameObject* trap = Trap("Trap", {0, 0.5f, 30}, {12, 1, 4});
  std::map<std::string, int> reactions;
  ProbeOf(trap).onEnter = [&](TriggerProbe&, Collider& other) {
    // A failed ASSERT returns from this lambda only; the test itself carries on.
    ASSERT_TRUE(other.gameObject().activeInHierarchy()) << "an inactive member was reported";
    ++reactions[other.gameObject().name()];
    other.gameObject().SetActive(false);
  };
  std::vector<GameObject*> crowd;
  // Rows of 25, so 20 rows. Member 499 has column 24 and row 19, which gives x = 4.6 and z = 2.85.
  // Neighbours may overlap, but they are plain colliders and form no pairs.
  for (int i = 0; i < 500; ++i) crowd.push_back(Member(Numbered("Man", i), {(i % 25) * 0.4f - 5, 0.5f, (i / 25) * 0.15f}));
  Frames(1);
  ASSERT_TRUE(reactions.empty());

  // The rows now span z = 29 to 31.85, so the whole crowd lies inside the trap at once.
  for (GameObject* man : crowd) man->transform().Translate({0, 0, 29}, engine::Space::World);
  Frames(1);
  EXPECT_EQ(reactions.size(), 500u);
  for (const auto& [name, count] : reactions) EXPECT_EQ(count, 1) << name;
  for (GameObject* man : crowd) {
    EXPECT_FALSE(man->activeSelf()) << man->name();
    // The trap hears a contact before the member does, and its reaction has switched the member
    // off by the time the member's turn comes.
    EXPECT_EQ(ProbeOf(man).enters, 0) << "an inactive member heard a contact";
  }
  EXPECT_EQ(ProbeOf(trap).enters, 500);

  // The members left by deactivation, so the following frames must bring neither an Exit nor a
  // repeated Enter.
  Frames(2);
  EXPECT_EQ(ProbeOf(trap).enters, 500);
  EXPECT_EQ(ProbeOf(trap).exits, 0);
  EXPECT_EQ(physics().contactCount(), 0u);

  // Taken from the pool again while still standing in the trap: each is a new arrival.
  reactions.clear();
  for (GameObject* man : crowd) man->SetActive(true);
  Frames(1);
  EXPECT_EQ(reactions.size(), 500u);
  EXPECT_EQ(ProbeOf(trap).enters, 1000);
}

TEST_F(PhysicsContacts, ATriggerDestroyingItselfHearsNothingMoreThatStep) {
  GameObject* trap = Trap("Trap", {0, 0, 0}, {4, 1, 4});
  // The object itself survives until the end of the frame, but its remaining contacts must be
  // dropped at once, although ten members overlap it.
  ProbeOf(trap).onEnter = [](TriggerProbe& self, Collider&) { engine::Destroy(&self.gameObject()); };
  int secondHeard = 0;  // a second component on the same object, after the first
  Probe(trap)->onEnter = [&secondHeard](TriggerProbe&, Collider&) { ++secondHeard; };
  std::vector<GameObject*> men;
  // x runs from -1.5 to 1.2, within the trap's 4 units. The members wait at z = 10 and are brought
  // in together after the first frame.
  for (int i = 0; i < 10; ++i) men.push_back(Member(Numbered("Man", i), {i * 0.3f - 1.5f, 0, 10}));
  Frames(1);
  for (GameObject* man : men) man->transform().SetPosition(man->transform().position() - glm::vec3(0, 0, 10));
  engine::Ref<GameObject> trapRef(trap);
  Frames(1);
  EXPECT_FALSE(trapRef) << "destroyed at the end of the frame";
  EXPECT_EQ(secondHeard, 0) << "the object was already on its way out";
  int menHeard = 0;
  for (GameObject* man : men) menHeard += ProbeOf(man).enters;
  EXPECT_EQ(menHeard, 0) << "the trap left its contacts when it destroyed itself";
  Frames(2);
  EXPECT_EQ(physics().contactCount(), 0u);
}

TEST_F(PhysicsContacts, ATriggerDestroyingEachMemberItTouches) {
  GameObject* trap = Trap("Trap", {0, 0, 0}, {4, 1, 4});
  ProbeOf(trap).onEnter = [](TriggerProbe&, Collider& other) { engine::Destroy(&other.gameObject()); };
  std::vector<engine::Ref<GameObject>> men;
  // The members start inside the trap, so the ten contacts are found in one step and each is
  // destroyed while the rest are still to be reported.
  for (int i = 0; i < 10; ++i) men.emplace_back(Member(Numbered("Man", i), {i * 0.3f - 1.5f, 0, 0}));
  Frames(1);
  EXPECT_EQ(ProbeOf(trap).enters, 10);
  // Destroy was called inside the frame, so the references are expected to be false once that
  // frame has ended.
  for (const auto& man : men) EXPECT_FALSE(man);
  Frames(2);
  EXPECT_EQ(ProbeOf(trap).enters, 10);
  EXPECT_EQ(ProbeOf(trap).exits, 0);
  // The trap's own collider is the one left.
  EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_F(PhysicsContacts, ATrapSwitchingOffAnotherTrapBeforeItsTurn) {
  // Two overlapping traps, each of which deactivates the other when it hears the member:
  // whichever goes first silences the other.
  // 0.1 apart, so they do not touch each other; the member touches both.
  GameObject* left = Trap("Left", {-1.05f, 0, 0});
  GameObject* right = Trap("Right", {1.05f, 0, 0});
  ProbeOf(left).onEnter = [right](TriggerProbe&, Collider&) { right->SetActive(false); };
  ProbeOf(right).onEnter = [left](TriggerProbe&, Collider&) { left->SetActive(false); };
  GameObject* man = Member("Man", {0, 0, 0});
  Frames(1);
  // The sum is checked, not the two counts, so the test does not depend on which trap goes first.
  EXPECT_EQ(ProbeOf(left).enters + ProbeOf(right).enters, 1);
  EXPECT_EQ(ProbeOf(man).enters, 1);
}

TEST_F(PhysicsContacts, AColliderCreatedInACallbackJoinsTheNextStep) {
  GameObject* trap = Trap("Trap", {0, 0, 0});
  GameObject* spawned = nullptr;
  ProbeOf(trap).onEnter = [&](TriggerProbe&, Collider& other) {
    // On the next step the trap also hears the spawned trigger. Without this guard that Enter
    // would spawn another object and replace the pointer checked below.
    if (spawned) return;
    spawned = Place("Spawned", other.transform().position());
    auto* sphere = spawned->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    Probe(spawned);
  };
  GameObject* man = Member("Man", {0, 0, 0});
  Frames(1);
  ASSERT_NE(spawned, nullptr);
  // The new sphere already overlaps the member and the trap, but the step that was running when it
  // appeared must not report it.
  EXPECT_EQ(ProbeOf(spawned).enters, 0);
  EXPECT_EQ(ProbeOf(man).enters, 1);
  Frames(1);
  // The spawned trigger touches both the member and the trap (trigger against trigger).
  EXPECT_EQ(ProbeOf(spawned).enters, 2);
  // Three objects now touch pairwise, so each has heard the other two: the member and the trap got
  // one Enter in the first step and one in this step.
  EXPECT_EQ(ProbeOf(man).enters, 2);
  EXPECT_EQ(ProbeOf(trap).enters, 2);
}

TEST_F(PhysicsContacts, AMemberRecycledInsideTheCallbackEntersAgainNextStepOnly) {
  // The pool takes a killed member back and hands it out at once, at the same place.
  GameObject* trap = Trap("Trap", {0, 0, 0});
  // The member ends the callback active and overlapping as before, but switching it off has
  // already ended the contact. The next step therefore finds a new one, and the reaction repeats.
  ProbeOf(trap).onEnter = [](TriggerProbe&, Collider& other) {
    other.gameObject().SetActive(false);
    other.gameObject().SetActive(true);
  };
  GameObject* man = Member("Man", {0, 0, 0});
  Frames(1);
  EXPECT_EQ(ProbeOf(trap).enters, 1);
  EXPECT_EQ(ProbeOf(man).enters, 0) << "its old contact went with the deactivation";
  Frames(1);
  EXPECT_EQ(ProbeOf(trap).enters, 2);
  EXPECT_EQ(ProbeOf(man).enters, 0) << "deactivated again before its own turn";
}

TEST_F(PhysicsContacts, ExitCallbacksMayDeactivateTheOtherSide) {
  GameObject* trap = Trap("Trap", {0, 0, 0});
  GameObject* man = Member("Man", {0, 0, 0});
  // The trap hears the Exit first and switches the member off, so the member's own Exit is
  // withheld even though the two really did separate.
  ProbeOf(trap).onExit = [](TriggerProbe&, Collider& other) { other.gameObject().SetActive(false); };
  Frames(1);
  man->transform().SetPosition({0, 0, 10});
  Frames(1);
  EXPECT_EQ(ProbeOf(trap).exits, 1);
  EXPECT_EQ(ProbeOf(man).exits, 0);
  EXPECT_FALSE(man->activeSelf());
}

TEST_F(PhysicsContacts, AnInstantiatedCopyIsATriggerOfItsOwn) {
  GameObject* original = Trap("Trap", {0, 0, 0});
  // The quaternion takes w first, so this is no rotation. The copy stands 50 away, which keeps the
  // member at z = 50 clear of the original.
  GameObject* copy = engine::Instantiate(*original, glm::vec3(0, 0, 50), glm::quat(1, 0, 0, 0));
  ProbeOf(copy).journal = &journal;
  GameObject* man = Member("Man", {0, 0, 50});
  Frames(1);
  EXPECT_EQ(ProbeOf(copy).enters, 1);
  EXPECT_EQ(ProbeOf(original).enters, 0);
  EXPECT_TRUE(ColliderOf(copy).isTrigger);
  EXPECT_TRUE(physics().AreTouching(ColliderOf(copy), ColliderOf(man)));
  EXPECT_FALSE(physics().AreTouching(ColliderOf(original), ColliderOf(man)));
}

TEST_F(PhysicsContacts, AStepStartedFromACallbackIsRefused) {
  GameObject* trap = Trap("Trap", {0, 0, 0});
  // Two members stand in the trap, so this runs twice. Each nested call must be refused with a log
  // line and must leave the outer step able to deliver the second Enter.
  ProbeOf(trap).onEnter = [this](TriggerProbe&, Collider&) { physics().Step(); };
  engine::LogCapture log;
  Member("Man", {0, 0, 0});
  Member("Other", {0.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(log.Count("called from inside a trigger callback"), 2);
  EXPECT_EQ(ProbeOf(trap).enters, 2) << "the step in progress went on";
}

// --- Unusable shapes -----------------------------------------------------------------------

struct BadShape {
  const char* name;
  // Adds a collider and makes one property of it or of the transform unusable.
  std::function<void(GameObject*)> spoil;
  // Part of the error text expected for this case, including the offending value where the message
  // gives it.
  const char* reason;
};

TEST_F(PhysicsContacts, UnusableShapesAreLoggedOnceAndIgnoredWithoutDisturbingOthers) {
  const float nan = std::nanf("");
  const BadShape cases[] = {
      {"zero radius", [](GameObject* o) { o->AddComponent<SphereCollider>()->radius = 0; }, "radius 0 must be positive"},
      {"negative radius", [](GameObject* o) { o->AddComponent<SphereCollider>()->radius = -1; }, "radius -1 must be positive"},
      {"flat box", [](GameObject* o) { o->AddComponent<BoxCollider>()->size = {1, 0, 1}; }, "must be positive on every axis"},
      {"NaN box", [nan](GameObject* o) { o->AddComponent<BoxCollider>()->size = {1, nan, 1}; }, "must be positive on every axis"},
      {"negative height", [](GameObject* o) { o->AddComponent<CapsuleCollider>()->height = -2; }, "height -2 must not be negative"},
      {"capsule direction 3", [](GameObject* o) { o->AddComponent<CapsuleCollider>()->direction = 3; }, "direction 3 must be"},
      {"NaN centre", [nan](GameObject* o) { o->AddComponent<SphereCollider>()->center = {0, nan, 0}; }, "center is not a finite"},
      {"NaN position", [nan](GameObject* o) {
         o->AddComponent<SphereCollider>();
         o->transform().SetPosition({nan, 0, 0});
       }, "transform is not finite"},
      {"infinite scale", [](GameObject* o) {
         o->AddComponent<SphereCollider>();
         o->transform().SetLocalScale({1, INFINITY, 1});
       }, "transform is not finite"},
  };
  // Large enough to hold the bad objects' place at the origin, so a shape wrongly let through
  // there would add to the counts of this trap and of the member.
  GameObject* good = Trap("Good", {0, 0, 0}, {20, 2, 2});
  GameObject* man = Member("Man", {0, 0, 0});
  std::vector<GameObject*> bad;
  for (const BadShape& c : cases) {
    GameObject* object = Place(c.name, {0, 0, 0});
    c.spoil(object);
    // Set after spoil, which is what adds the collider. As a trigger it would be reported even
    // against the plain member, so a zero count means that the shape was ignored.
    object->GetComponent<Collider>()->isTrigger = true;
    Probe(object);
    bad.push_back(object);
  }
  engine::LogCapture log;
  Frames(4);
  for (size_t i = 0; i < bad.size(); ++i) {
    const std::string name = cases[i].name;
    // Four frames have run with the shape still bad, so a count of 1 shows that the line is not
    // written again on each step.
    EXPECT_EQ(log.Count("on '" + name + "' is ignored by trigger contacts"), 1) << name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, cases[i].reason)) << name;
    EXPECT_EQ(ProbeOf(bad[i]).enters, 0) << name;
  }
  EXPECT_EQ(ProbeOf(good).enters, 1);
  EXPECT_EQ(ProbeOf(man).enters, 1);

  // Mended, a collider takes part again, and no further lines come.
  log.Clear();
  // Entry 1 is the negative radius. The other bad shapes stay as they are, so the empty log below
  // also shows that they remain silent.
  bad[1]->GetComponent<SphereCollider>()->radius = 0.5f;
  Frames(1);
  EXPECT_EQ(ProbeOf(bad[1]).enters, 2) << "the member and the good trap";
  EXPECT_EQ(log.Count("is ignored by trigger contacts"), 0);
}

// Turning unusable works like a deactivation: the contact goes without an Exit, and mending the
// position while inside the trap gives a second Enter.
TEST_F(PhysicsContacts, AColliderThatTurnsUnusableLeavesItsContactsAndComesBackWhenMended) {
  GameObject* trap = Trap("Trap", {0, 0, 0});
  GameObject* man = Member("Man", {0, 0, 0});
  Frames(1);
  // Capturing starts after a good frame, so the one expected line comes from the NaN position set
  // next.
  engine::LogCapture log;
  man->transform().SetPosition({std::nanf(""), 0, 0});
  Frames(3);
  EXPECT_EQ(log.Count("'Man' is ignored by trigger contacts"), 1);
  EXPECT_EQ(ProbeOf(trap).exits, 0);
  EXPECT_EQ(physics().contactCount(), 0u);
  man->transform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(ProbeOf(trap).enters, 2);
}

// A scale of zero is treated apart from the unusable shapes: the collider takes no part, but
// nothing is logged. Restoring the scale is enough to bring the contact.
TEST_F(PhysicsContacts, AColliderScaledToNothingTouchesNothingQuietly) {
  GameObject* trap = Trap("Trap", {0, 0, 0});
  GameObject* man = Member("Man", {0, 0, 0});
  man->transform().SetLocalScale(glm::vec3(0.0f));
  engine::LogCapture log;
  Frames(2);
  EXPECT_EQ(ProbeOf(trap).enters, 0);
  EXPECT_EQ(log.Lines().size(), 0u);
  man->transform().SetLocalScale(glm::vec3(1.0f));
  Frames(1);
  EXPECT_EQ(ProbeOf(trap).enters, 1);
}

}  // namespace
