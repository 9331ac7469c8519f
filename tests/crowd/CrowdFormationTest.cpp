// The crowd's formation: rings and capacity, growth and shrinking, removal, purge, colour,
// skins, the pool behind it, and the development keys.
#include <algorithm>
#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "CrowdFixture.h"
#include "crowd/ManGiant.h"
#include "crowd/PathFollower.h"
#include "flow/content/Tuning.h"
#include "platform/time/Random.h"
#include "seams/Seams.h"
#include "support/CaseNames.h"

namespace crowd_test {
namespace {

using engine::LogCapture;

class CrowdFormation : public CrowdTest {
 protected:
  // Grows the crowd to exactly fill rings 0 and 1 (7 members, capacity 7).
  CrowedCtrl& BuildFullTwoRings() {
    CrowedCtrl& crowd = Build();
    crowd.IncreCrowed(6);
    crowd.ClearCrowed();
    EXPECT_EQ(crowd.GetAmountmanCurr(), 7);
    EXPECT_EQ(crowd.GetMaxAmountManCurr(), 7);
    return crowd;
  }

  static int IdleMembers() { return static_cast<int>(Pool().mans.size()); }
  // The skin whose look the member's accessory wears (-1: hidden).
  static int ActiveSkin(const Man& man) {
    const engine::MeshRenderer* worn = man.accessory.get();
    EXPECT_NE(worn, nullptr);
    if (!worn || !worn->gameObject().activeSelf()) return -1;
    for (size_t k = 0; k < man.accessoryLooks->size(); ++k) {
      const AccessoryLook& look = (*man.accessoryLooks)[k];
      if (look.material == worn->material && look.mesh == worn->mesh &&
          worn->transform().localPosition().y == look.height)
        return static_cast<int>(k);
    }
    ADD_FAILURE() << "the accessory wears no skin's look";
    return -2;
  }
};

TEST_F(CrowdFormation, StartingWithOneMemberMakesTheSecondRingAtOnce) {
  CrowedCtrl& crowd = Build();

  ASSERT_EQ(crowd.allCircleMan.size(), 2u);
  const CircleMan& centre = *crowd.allCircleMan[0];
  const CircleMan& first = *crowd.allCircleMan[1];
  EXPECT_EQ(centre.amountMan, 1);
  EXPECT_EQ(centre.radius, 0.0f);
  EXPECT_EQ(first.amountMan, 6);
  EXPECT_FLOAT_EQ(first.radius, 0.32f);
  EXPECT_EQ(centre.gameObject().name(), "Circle 0");
  EXPECT_EQ(first.gameObject().name(), "Circle 1");
  EXPECT_EQ(first.checkPos[3]->gameObject().name(), "Circle 1 : 3");
  EXPECT_EQ(crowd.GetMaxAmountManCurr(), 7);

  ASSERT_EQ(crowd.GetAmountmanCurr(), 1);
  Man* only = MemberAt(0);
  EXPECT_EQ(centre.checkPos[0]->holder(), only);
  EXPECT_EQ(only->posCheck.get(), centre.checkPos[0]);
  EXPECT_FALSE(only->isDead());
  EXPECT_EQ(crowd.txtAmount->text, "1");
  EXPECT_FALSE(crowd.txtAmount->transform().parent()->gameObject().activeSelf()) << "label holder hidden until start";
  EXPECT_FALSE(crowd.objMan->gameObject().activeSelf());
  EXPECT_FALSE(crowd.objCircleMan->gameObject().activeSelf());
  EXPECT_TRUE(only->animator->GetBool("Run"));
}

TEST_F(CrowdFormation, RingSlotsStandOnTheirCircleWithinTheNoiseAndLinkTheirPredecessors) {
  CrowedCtrl& crowd = Build();
  crowd.IncreCrowed(40);
  ASSERT_GE(crowd.allCircleMan.size(), 4u);
  for (size_t k = 1; k < crowd.allCircleMan.size(); ++k) {
    const CircleMan& ring = *crowd.allCircleMan[k];
    ASSERT_EQ(ring.checkPos.size(), k * 6);
    for (size_t a = 0; a < ring.checkPos.size(); ++a) {
      const glm::vec3 local = ring.checkPos[a]->transform().localPosition();
      const float angle = static_cast<float>(a) * 6.2831853f / static_cast<float>(ring.amountMan) + 50.0f;
      const glm::vec3 exact(std::cos(angle) * ring.radius, 0.0f, std::sin(angle) * ring.radius);
      EXPECT_LE(std::abs(local.x - exact.x), 0.1f + 1e-5f);
      EXPECT_LE(std::abs(local.z - exact.z), 0.1f + 1e-5f);
      EXPECT_EQ(local.y, 0.0f);
      const auto links = ring.checkPos[a]->linkCheckPos;
      ASSERT_EQ(links.size(), a + 1);
      EXPECT_EQ(links.front(), ring.checkPos[0]);
      EXPECT_EQ(links.back(), ring.checkPos[a]);
    }
  }
}

// On a track 4 wide (room for rings 0..5 within a member's width of the edge: 91 slots) the
// slots of every further ring stand in rows behind ring 5, as closely packed as ring slots.
class CrowdOnNarrowTrack : public CrowdFormation {
 protected:
  static constexpr float kHalfWidth = 2.0f;
  static constexpr float kRing = 0.32f;
  static constexpr float kNoise = 0.1f;  // of every ring slot, on each axis
  static constexpr int kInRings = 91;

  CrowedCtrl& BuildNarrow(int members, int pool = 150) {
    CrowedCtrl& crowd = Build({{"track", {{"width", 2.0f * kHalfWidth}}}, {"crowd", {{"initMan", pool}}}});
    Follower().distanceTravelled = 60.0f;  // ground behind the crowd for its rows
    Follower().PlaceOnPath();
    crowd.IncreCrowed(members - crowd.GetAmountmanCurr());
    EXPECT_EQ(crowd.GetAmountmanCurr(), members);
    return crowd;
  }
  static std::vector<glm::vec3> SlotPlaces() {
    std::vector<glm::vec3> places;
    for (CircleMan* ring : Crowd().allCircleMan)
      for (CheckPos* slot : ring->checkPos) places.push_back(slot->transform().localPosition());
    return places;
  }
};

TEST_F(CrowdOnNarrowTrack, RingsWiderThanTheTrackStandInRowsBehindTheWidestRingThatFits) {
  BuildNarrow(400);
  const std::vector<glm::vec3> places = SlotPlaces();
  ASSERT_GE(places.size(), 400u);
  const float rowSpacing = kRing * std::sqrt(6.2831853f / 6.0f);
  for (size_t n = 0; n < places.size(); ++n) {
    const bool inRow = n >= kInRings;
    EXPECT_LE(std::abs(places[n].x), kHalfWidth - kRing + (inRow ? 1e-4f : kNoise + 1e-4f)) << "slot " << n;
    if (!inRow) continue;
    EXPECT_LT(places[n].z, -5.0f * kRing) << "slot " << n << " stands behind ring 5";
    if (n > kInRings) {
      EXPECT_LE(places[n].z, places[n - 1].z + 1e-4f) << "slot " << n << " is not ahead of slot " << n - 1;
    }
    for (size_t m = 0; m < places.size(); ++m) {
      if (m == n) continue;
      const float apart = glm::distance(places[n], places[m]);
      const float least = m >= kInRings ? rowSpacing : rowSpacing - kNoise * std::sqrt(2.0f);
      EXPECT_GE(apart, least - 1e-4f) << "slots " << n << " and " << m;
    }
  }
}

TEST_F(CrowdOnNarrowTrack, MembersOfALargeCrowdReachTheirSlotsAndStayOnTheTrack) {
  CrowedCtrl& crowd = BuildNarrow(400);
  Run();
  Frames(120);  // the crowd runs on for 2 s
  for (size_t n = kInRings; n < crowd.allMan.size(); ++n) {
    const Man& member = *crowd.allMan[n];
    const glm::vec3 at = member.transform().position();
    const glm::vec3 slot = member.posCheck->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(slot.x, slot.z)), 0.05f) << "member " << n;
    EXPECT_LE(std::abs(at.x), kHalfWidth - 0.1f) << "member " << n;
  }
}

TEST(SlotRowsPlaces, EachRowFillsFromTheMiddleOutwardsThenTheRowBehindIt) {
  SlotRows rows;
  rows.firstPlace = 2;  // the ring's first slot takes the third place
  rows.columns = 3;
  rows.spacing = 0.5f;
  rows.front = -1.0f;
  const glm::vec3 expected[] = {{-0.5f, 0.0f, -1.0f},  // place 2: left of the middle
                                {0.0f, 0.0f, -1.5f},   // place 3: the middle of the row behind
                                {0.5f, 0.0f, -1.5f},   // then right
                                {-0.5f, 0.0f, -1.5f},  // and left
                                {0.0f, 0.0f, -2.0f}};
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(rows.Place(slot), expected[slot]) << "slot " << slot;
}

// A ring dropped when the crowd shrinks and taken again when it grows stands, is numbered and
// linked as a ring laid out for the first time from the same random numbers, and leaves the
// random stream where a fresh ring does, whether the ground is as wide as when the ring was
// dropped or the rows it stood in changed meanwhile.
struct RetakeCase {
  const char* name;
  float halfWidthBefore;  // of the ground when the ring was laid out first
  float halfWidthAfter;   // when it is taken again
};
void PrintTo(const RetakeCase& c, std::ostream* out) { *out << c.name; }

class CrowdRingsTakenAgain : public CrowdOnNarrowTrack, public ::testing::WithParamInterface<RetakeCase> {
 protected:
  struct Formation {
    std::vector<glm::vec3> places;  // every slot's local position, ring 2 onwards
    std::vector<int> orders;
    std::vector<size_t> links;
    bool allActive = true;
    bool placesListed = true;  // the ring's list of places agrees with every slot of every ring
    bool heldInOrder = true;   // member n holds the slot of order n
    uint32_t nextDraw = 0;  // the random stream after the growth
    bool operator==(const Formation&) const = default;
  };

  // A crowd of 2 (rings 0 and 1) grows to 400 from random state 11; `before`: it grew as large
  // and shrank back to 2 first, so rings 2 onwards are taken again.
  Formation Grow(bool before) {
    constexpr int kLarge = 400;
    CrowedCtrl& crowd = BuildNarrow(2, kLarge + 10);  // every member comes from the pool
    if (before) {
      crowd.standHalfWidth = GetParam().halfWidthBefore;
      crowd.IncreCrowed(kLarge - 2);
      crowd.DecreCrowed(kLarge - 2);
      EXPECT_EQ(crowd.allCircleMan.size(), 2u);
    }
    crowd.standHalfWidth = GetParam().halfWidthAfter;
    engine::Random::InitState(11);
    crowd.IncreCrowed(kLarge - 2);
    Formation formation;
    for (size_t k = 2; k < crowd.allCircleMan.size(); ++k) {
      formation.allActive = formation.allActive && crowd.allCircleMan[k]->gameObject().activeInHierarchy();
      for (const CheckPos* slot : crowd.allCircleMan[k]->checkPos) {
        formation.places.push_back(slot->transform().localPosition());
        formation.orders.push_back(slot->order);
        formation.links.push_back(slot->linkCheckPos.size());
        formation.allActive = formation.allActive && slot->isActiveAndEnabled();
        const auto order = static_cast<size_t>(slot->order);
        const Man* expected = order < crowd.allMan.size() ? crowd.allMan[order].get() : nullptr;
        formation.heldInOrder = formation.heldInOrder && slot->holder() == expected;
      }
    }
    for (const CircleMan* ring : crowd.allCircleMan)
      for (size_t a = 0; a < ring->checkPos.size(); ++a)
        formation.placesListed = formation.placesListed &&
                                 ring->LocalPlace(a) == ring->checkPos[a]->transform().localPosition();
    formation.nextDraw = engine::Random::Source().NextU32();
    world.ReplaceScenes("Empty", -1);
    world.Step(0.0f);
    return formation;
  }
};

TEST_P(CrowdRingsTakenAgain, StandAsRingsLaidOutForTheFirstTimeFromTheSameRandomNumbers) {
  const Formation fresh = Grow(false);
  const Formation again = Grow(true);
  ASSERT_GT(fresh.places.size(), 300u);
  EXPECT_TRUE(fresh.allActive);
  EXPECT_EQ(again.places, fresh.places);
  EXPECT_EQ(again.orders, fresh.orders);
  EXPECT_EQ(again.links, fresh.links);
  EXPECT_TRUE(again.allActive);
  EXPECT_TRUE(fresh.placesListed);
  EXPECT_TRUE(again.placesListed);
  EXPECT_TRUE(fresh.heldInOrder);
  EXPECT_TRUE(again.heldInOrder);
  EXPECT_EQ(again.nextDraw, fresh.nextDraw);
}

INSTANTIATE_TEST_SUITE_P(Ground, CrowdRingsTakenAgain,
                         ::testing::Values(RetakeCase{"SameWidth", 2.0f, 2.0f},     // rows kept
                                           RetakeCase{"Wider", 2.0f, 2.6f},         // rings 6, 7 leave the rows
                                           RetakeCase{"Narrower", 2.6f, 2.0f},      // rings 6, 7 go into rows
                                           RetakeCase{"Unbounded", 2.0f, 0.0f}),   // every ring a circle
                         test_support::CaseName());

// Rows take the random draws their slots would take on the circle, so the stream after a growth
// does not depend on the width of the ground.
TEST_F(CrowdOnNarrowTrack, SlotsInRowsTakeTheDrawsOfSlotsOnTheCircle) {
  const auto nextDrawAfterGrowth = [this](float halfWidth) {
    CrowedCtrl& crowd = BuildNarrow(1, 410);
    crowd.standHalfWidth = halfWidth;
    engine::Random::InitState(5);
    crowd.IncreCrowed(399);
    const uint32_t next = engine::Random::Source().NextU32();
    world.ReplaceScenes("Empty", -1);
    world.Step(0.0f);
    return next;
  };
  EXPECT_EQ(nextDrawAfterGrowth(kHalfWidth), nextDrawAfterGrowth(0.0f));
}

// Growth on a crowd that exactly fills its two rings (7 of 7).
struct GrowthCase {
  int amount;
  size_t rings;
  int members;
};
void PrintTo(const GrowthCase& c, std::ostream* out) { *out << "IncreCrowed(" << c.amount << ")"; }

class CrowdGrowth : public CrowdFormation, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(CrowdGrowth, AddsRingsFirstWhileTheCountWouldReachTheCapacity) {
  CrowedCtrl& crowd = BuildFullTwoRings();
  ASSERT_EQ(crowd.allCircleMan.size(), 2u);
  crowd.IncreCrowed(GetParam().amount);
  EXPECT_EQ(crowd.allCircleMan.size(), GetParam().rings);
  EXPECT_EQ(crowd.GetAmountmanCurr(), GetParam().members);
  if (GetParam().amount >= 0) {
    EXPECT_GT(crowd.GetMaxAmountManCurr(), crowd.GetAmountmanCurr());
  }
  EXPECT_EQ(crowd.txtAmount->text, std::to_string(GetParam().members));
}

INSTANTIATE_TEST_SUITE_P(ExactlyFull, CrowdGrowth,
                         ::testing::Values(GrowthCase{0, 3, 7},    // no member, but a ring
                                           GrowthCase{-1, 2, 7},   // nothing at all
                                           GrowthCase{1, 3, 8},    // the new member goes to ring 2
                                           GrowthCase{11, 3, 18},
                                           GrowthCase{12, 4, 19}),
                         test_support::CaseName());  // 19 would fill ring 2: ring 3 too

// Members that arrive together stand apart from the start: each appears offset from the
// template as its slot is from the crowd's centre.
TEST_F(CrowdFormation, NewMembersAppearSpreadAroundTheTemplateAndHoldFreeSlotsInOrder) {
  CrowedCtrl& crowd = Build();
  crowd.transform().SetPosition({0.7f, 0.0f, 3.0f});  // the crowd is not at the origin
  crowd.IncreCrowed(8);
  ASSERT_EQ(crowd.GetAmountmanCurr(), 9);
  const glm::vec3 spawn = crowd.objMan->transform().position();
  const glm::vec3 centre = crowd.transform().position();
  for (size_t n = 0; n < 9; ++n) {
    Man* man = MemberAt(n);
    EXPECT_EQ(SlotAt(n)->holder(), man) << n;
    EXPECT_EQ(man->posCheck.get(), SlotAt(n)) << n;
    if (n > 0) {
      const glm::vec3 expected = spawn + SlotAt(n)->transform().position() - centre;
      EXPECT_LT(glm::distance(man->transform().position(), expected), 1e-4f) << n;
      for (size_t m = 1; m < n; ++m)
        EXPECT_GT(glm::distance(man->transform().position(), MemberAt(m)->transform().position()), 0.05f) << n << m;
    }
    EXPECT_TRUE(man->navMeshAgent()->enabled());
    EXPECT_EQ(man->meshRender->material.get(), crowd.material.get());
    EXPECT_EQ(man->gameObject().layer(), Man::kLayer);
  }
}

// However a slot was freed (a kill, a kill left for the purge, a compaction that moved its
// holder inwards), the next growth fills the lowest free slots first.
TEST_F(CrowdFormation, GrowthRefillsTheLowestFreeSlotsWhereverTheyWereFreed) {
  CrowedCtrl& crowd = Build();
  crowd.IncreCrowed(18);  // slots 0..18 of 37 held
  ASSERT_EQ(crowd.GetAmountmanCurr(), 19);
  crowd.RemoveMan(SlotAt(12)->holder());
  crowd.RemoveManImm(SlotAt(4)->holder());
  crowd.RemoveMan(SlotAt(18)->holder());
  crowd.IncreCrowed(1);
  EXPECT_EQ(SlotAt(4)->holder(), crowd.allMan.back().get());
  crowd.IncreCrowed(2);
  EXPECT_EQ(SlotAt(12)->holder(), crowd.allMan[crowd.allMan.size() - 2].get());
  EXPECT_EQ(SlotAt(18)->holder(), crowd.allMan.back().get());
  EXPECT_EQ(SlotAt(19)->holder(), nullptr);

  // A compaction moves the holder of slot 7 (the first of ring 2) into the free slot 10.
  crowd.RemoveMan(SlotAt(10)->holder());
  Man* first = SlotAt(7)->holder();
  crowd.SortCrowed();
  ASSERT_EQ(SlotAt(10)->holder(), first);
  ASSERT_EQ(SlotAt(7)->holder(), nullptr);
  crowd.IncreCrowed(1);
  EXPECT_NE(SlotAt(7)->holder(), nullptr) << "the slot left by the compaction was not refilled";
  for (size_t n = 0; n < 19; ++n) EXPECT_NE(SlotAt(n)->holder(), nullptr) << n;
}

TEST_F(CrowdFormation, RemovingFromTheMiddleShiftsTheOthersOneSlotInwardsOnTheNextFrame) {
  CrowedCtrl& crowd = BuildFullTwoRings();
  Run();
  Frames(2);
  Man* third = MemberAt(3);
  Man* fourth = MemberAt(4);
  Man* last = MemberAt(6);

  crowd.RemoveMan(third);
  EXPECT_TRUE(third->isDead());
  ASSERT_EQ(crowd.GetAmountmanCurr(), 6);
  EXPECT_EQ(MemberAt(3), fourth);
  EXPECT_EQ(crowd.txtAmount->text, "6");

  Frames(1);
  // Destinations follow the slot order, member n to slot n, whatever slot a member holds.
  const glm::vec3 slot3 = SlotAt(3)->transform().position();
  const glm::vec3 slot5 = SlotAt(5)->transform().position();
  EXPECT_LT(glm::distance(fourth->navMeshAgent()->destination(), slot3), 1e-4f);
  EXPECT_LT(glm::distance(last->navMeshAgent()->destination(), slot5), 1e-4f);
  EXPECT_EQ(SlotAt(3)->holder(), nullptr) << "RemoveMan frees the slot; only a re-pack fills it";
}

TEST_F(CrowdFormation, ShrinkingTakesTheOutermostFirstAndRepacks) {
  CrowedCtrl& crowd = Build();
  crowd.IncreCrowed(9);  // 10 members: 1 + 6 + 3 in ring 2
  std::vector<Man*> outer = {SlotAt(7)->holder(), SlotAt(8)->holder(), SlotAt(9)->holder(), SlotAt(1)->holder()};
  EXPECT_EQ(crowd.GetFirstMan(4), outer);
  std::vector<Man*> staying;
  for (const auto& entry : crowd.allMan)
    if (std::find(outer.begin(), outer.end(), entry.get()) == outer.end()) staying.push_back(entry.get());

  crowd.DecreCrowed(4);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 6);
  for (Man* gone : outer) EXPECT_TRUE(gone->isDead());
  for (size_t n = 0; n < staying.size(); ++n) EXPECT_EQ(MemberAt(n), staying[n]) << "the others keep their order";
  EXPECT_EQ(crowd.allCircleMan.size(), 2u) << "ring 2 emptied and dropped";
  for (size_t n = 0; n < 6; ++n) EXPECT_EQ(SlotAt(n)->holder(), MemberAt(n));
  EXPECT_EQ(SlotAt(6)->holder(), nullptr);
  EXPECT_EQ(crowd.txtAmount->text, "6");
}

TEST_F(CrowdFormation, ShrinkingByNothingRemovesNobody) {
  CrowedCtrl& crowd = BuildFullTwoRings();
  EndWatch watch;
  for (int amount : {0, -3}) {
    crowd.DecreCrowed(amount);
    EXPECT_EQ(crowd.GetAmountmanCurr(), 7) << amount;
    EXPECT_TRUE(crowd.GetFirstMan(amount).empty()) << amount;
  }
  EXPECT_EQ(watch.gameOvers, 0);
}

TEST_F(CrowdFormation, ShrinkingBeyondTheCountKillsEveryoneDropsTheRingsAndEndsTheGameOnce) {
  CrowedCtrl& crowd = BuildFullTwoRings();
  Run();
  std::vector<Man*> members;
  for (size_t n = 0; n < 7; ++n) members.push_back(MemberAt(n));
  EndWatch watch;

  crowd.DecreCrowed(100);

  EXPECT_EQ(watch.gameOvers, 1);
  EXPECT_TRUE(GameMananger::isOverGame);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 0);
  EXPECT_TRUE(crowd.allCircleMan.empty());
  EXPECT_EQ(crowd.GetMaxAmountManCurr(), 0);
  for (Man* man : members) EXPECT_TRUE(man->isDead());
  EXPECT_EQ(crowd.txtAmount->text, "0");
  Frames(3);
  EXPECT_EQ(watch.gameOvers, 1) << "an ended level does not end again";
}

TEST_F(CrowdFormation, AMemberAlreadyDeadIsIgnoredAndNeverQueuedTwice) {
  CrowedCtrl& crowd = BuildFullTwoRings();
  EndWatch watch;
  Man* victim = MemberAt(2);
  crowd.RemoveMan(victim);
  const int idle = IdleMembers();
  ASSERT_TRUE(victim->isDead());

  crowd.RemoveMan(victim);     // a second trap touches the same member
  crowd.RemoveManImm(victim);  // and a third one
  EXPECT_EQ(IdleMembers(), idle);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 6);
  EXPECT_EQ(watch.gameOvers, 0);

  // The pool hands every idle member out once.
  crowd.IncreCrowed(idle + 2);
  std::set<Man*> distinct;
  for (const auto& entry : crowd.allMan) distinct.insert(entry.get());
  EXPECT_EQ(distinct.size(), crowd.allMan.size());
}

TEST_F(CrowdFormation, ImmediateRemovalKeepsTheDeadMemberListedUntilThePurge) {
  CrowedCtrl& crowd = BuildFullTwoRings();
  EndWatch watch;
  for (int n = 0; n < 7; ++n) crowd.RemoveManImm(MemberAt(static_cast<size_t>(n)));
  EXPECT_EQ(watch.gameOvers, 0) << "the caller ends the fight, not the removal";
  EXPECT_EQ(crowd.GetAmountmanCurr(), 7);
  EXPECT_EQ(crowd.txtAmount->text, "7");
  EXPECT_EQ(SlotAt(0)->holder(), nullptr);

  crowd.ApplyCrowed();
  EXPECT_EQ(crowd.GetAmountmanCurr(), 0);
}

TEST_F(CrowdFormation, ThePurgeKeepsLiveMembersInOrder) {
  CrowedCtrl& crowd = BuildFullTwoRings();
  Man* second = MemberAt(2);
  Man* fifth = MemberAt(5);
  crowd.RemoveManImm(MemberAt(1));
  crowd.RemoveManImm(MemberAt(4));
  crowd.SortMan();
  ASSERT_EQ(crowd.GetAmountmanCurr(), 5);
  EXPECT_EQ(MemberAt(1), second);
  EXPECT_EQ(MemberAt(3), fifth);
  for (size_t n = 0; n < 5; ++n) EXPECT_EQ(MemberAt(n)->posCheck.get(), SlotAt(n));
}

TEST_F(CrowdFormation, ADroppedRingComesBackWithTheSameShape) {
  CrowedCtrl& crowd = BuildFullTwoRings();
  crowd.IncreCrowed(12);
  ASSERT_EQ(crowd.allCircleMan.size(), 4u);
  CircleMan* ring3 = crowd.allCircleMan[3];
  crowd.DecreCrowed(12);
  ASSERT_EQ(crowd.allCircleMan.size(), 2u);
  EXPECT_FALSE(ring3->gameObject().activeSelf());

  crowd.IncreCrowed(12);
  ASSERT_EQ(crowd.allCircleMan.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(crowd.allCircleMan[k]->gameObject().name(), "Circle " + std::to_string(k));
    EXPECT_EQ(crowd.allCircleMan[k]->amountMan, k == 0 ? 1 : static_cast<int>(k) * 6);
    EXPECT_TRUE(crowd.allCircleMan[k]->gameObject().activeSelf());
  }
  for (size_t n = 0; n < 19; ++n) EXPECT_EQ(SlotAt(n)->holder(), MemberAt(n));
}

// A pool of 60 needs rings 0..4 (61 slots): they are made with the pool when the level starts,
// so growing to the pool's size makes no object at all.
TEST_F(CrowdFormation, TheRingsForThePoolsMembersAreMadeWhenTheLevelStarts) {
  CrowedCtrl& crowd = Build({{"crowd", {{"initMan", 60}}}});
  const size_t objects = world.objectCount();
  crowd.IncreCrowed(59);
  EXPECT_EQ(world.objectCount(), objects) << "no member, ring or slot is made by the growth";
  ASSERT_EQ(crowd.allCircleMan.size(), 5u);
  int order = 0;
  for (size_t k = 0; k < 5; ++k) {
    const CircleMan& ring = *crowd.allCircleMan[k];
    EXPECT_EQ(ring.gameObject().name(), "Circle " + std::to_string(k));
    EXPECT_TRUE(ring.gameObject().activeInHierarchy());
    ASSERT_EQ(static_cast<int>(ring.checkPos.size()), k == 0 ? 1 : static_cast<int>(k) * 6);
    for (size_t a = 0; a < ring.checkPos.size(); ++a) {
      EXPECT_EQ(ring.checkPos[a]->gameObject().name(), "Circle " + std::to_string(k) + " : " + std::to_string(a));
      EXPECT_TRUE(ring.checkPos[a]->isActiveAndEnabled());
      EXPECT_EQ(ring.checkPos[a]->order, order++);
    }
  }
  for (size_t n = 0; n < 60; ++n) EXPECT_EQ(SlotAt(n)->holder(), MemberAt(n));

  crowd.IncreCrowed(1);  // past the pool: one member and ring 5 are made as before
  EXPECT_EQ(crowd.allCircleMan.size(), 6u);
  EXPECT_EQ(crowd.allCircleMan[5]->checkPos.size(), 30u);
  EXPECT_EQ(crowd.allCircleMan[5]->gameObject().name(), "Circle 5");
}

// Rings made ahead are laid out only when taken, so the formation, its random shake included,
// is the one a crowd whose rings are made as it grows gets from the same seed.
TEST_F(CrowdFormation, RingsMadeAheadAreLaidOutAsRingsMadeOnDemand) {
  const auto grownPlaces = [this](int pool) {
    engine::Random::InitState(7);
    CrowedCtrl& crowd = Build({{"crowd", {{"initMan", pool}}}});
    crowd.IncreCrowed(80);
    std::vector<glm::vec3> places;
    for (CircleMan* ring : crowd.allCircleMan)
      for (CheckPos* slot : ring->checkPos) places.push_back(slot->transform().position());
    world.ReplaceScenes("Empty", -1);
    world.Step(0.0f);
    return places;
  };
  const std::vector<glm::vec3> onDemand = grownPlaces(0);
  const std::vector<glm::vec3> madeAhead = grownPlaces(100);
  ASSERT_EQ(onDemand.size(), 91u);
  EXPECT_EQ(madeAhead, onDemand);
}

TEST_F(CrowdFormation, AColourChangeRecoloursEveryMemberAndTheLabelAtOnce) {
  CrowedCtrl& crowd = Build();
  crowd.IncreCrowed(10);
  const glm::vec4 red{0.84f, 0.37f, 0.0f, 1.0f};
  crowd.OnChangeColor(red);
  EXPECT_EQ(crowd.colorCrowned, red);
  EXPECT_EQ(crowd.material->color(), red);
  EXPECT_EQ(crowd.txtAmount->color, red);
  for (const auto& entry : crowd.allMan) {
    EXPECT_EQ(entry->meshRender->material.get(), crowd.material.get());
    EXPECT_EQ(entry->meshRender->material->color(), red);
  }
}

TEST_F(CrowdFormation, SkinChangesReachEveryMemberTheTemplateAndLaterMembersButMinusOneChangesNothing) {
  CrowedCtrl& crowd = Build();
  crowd.IncreCrowed(5);
  ASSERT_GE(crowd.objMan->accessoryLooks->size(), 3u);
  for (const auto& entry : crowd.allMan) EXPECT_EQ(ActiveSkin(*entry), -1);

  crowd.ChangeSkin(2);
  for (const auto& entry : crowd.allMan) EXPECT_EQ(ActiveSkin(*entry), 2);
  EXPECT_EQ(ActiveSkin(*crowd.objMan), 2);

  LogCapture log;
  crowd.ChangeSkin(-1);
  for (const auto& entry : crowd.allMan) EXPECT_EQ(ActiveSkin(*entry), 2);
  EXPECT_FALSE(log.Contains("Open Skin"));

  crowd.IncreCrowed(Pool().initMan + 3);  // idle members and new copies alike
  for (const auto& entry : crowd.allMan) EXPECT_EQ(ActiveSkin(*entry), 2);

  MemberAt(0)->OpenSkin(99);
  EXPECT_EQ(ActiveSkin(*MemberAt(0)), -1) << "a skin outside the list hides them all";
  EXPECT_TRUE(log.Contains("Open Skin 99"));
}

TEST_F(CrowdFormation, ThePoolGrowsBeyondItsFillAndKeepsWhatComesBack) {
  CrowedCtrl& crowd = Build({{"crowd", {{"initMan", 5}}}});
  EXPECT_EQ(IdleMembers(), 4);  // one went to the starting member

  crowd.IncreCrowed(10);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 11);
  EXPECT_EQ(IdleMembers(), 0);
  for (const auto& entry : crowd.allMan) EXPECT_EQ(&entry->transform().parent()->gameObject(), &crowd.gameObject());

  crowd.DecreCrowed(10);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 1);
  EXPECT_EQ(IdleMembers(), 10);
  for (size_t i = 0; i < Pool().mans.size(); ++i) {
    Man* idle = Pool().mans[i].get();
    EXPECT_TRUE(idle->isDead());
    EXPECT_EQ(&idle->transform().parent()->gameObject(), &Pool().gameObject());
    EXPECT_EQ(idle->posCheck.get(), nullptr);
    EXPECT_FALSE(idle->animator->GetBool("Run"));
    EXPECT_EQ(idle->animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(idle->navMeshAgent()->radius(), 0.1f);
  }
}

// Handing out fetches the members queued behind the one handed out; members destroyed while
// idle sit in those places and must be passed over, never read.
TEST_F(CrowdFormation, IdleMembersDestroyedInThePoolArePassedOverInQueueOrder) {
  CrowedCtrl& crowd = Build({{"crowd", {{"initMan", 40}}}});
  std::vector<Man*> live;
  for (size_t i = 0; i < Pool().mans.size(); ++i) {
    Man* idle = Pool().mans[i].get();
    if (i % 3 != 0 || i > 24) {
      live.push_back(idle);
      continue;
    }
    engine::Destroy(&idle->gameObject());
  }
  world.Step(0.0f);

  crowd.IncreCrowed(static_cast<int>(live.size()));
  ASSERT_EQ(crowd.GetAmountmanCurr(), static_cast<int>(live.size()) + 1);
  for (size_t i = 0; i < live.size(); ++i) {
    EXPECT_EQ(MemberAt(i + 1), live[i]) << "member " << i + 1;
    EXPECT_TRUE(live[i]->gameObject().activeInHierarchy());
  }
  EXPECT_EQ(IdleMembers(), 0);
}

TEST_F(CrowdFormation, AMemberDeathShowsAPopThatReturnsToThePoolAfterHalfASecond) {
  CrowedCtrl& crowd = Build({{"crowd", {{"initEffPop", 1}}}});
  crowd.IncreCrowed(3);
  Man* victim = MemberAt(2);
  const glm::vec3 where = victim->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
  crowd.RemoveMan(victim);
  ASSERT_TRUE(Pool().allEff.empty());
  engine::GameObject* pop = nullptr;
  for (engine::Transform* root : world.activeScene().RootList())
    if (root->gameObject().name() == "Pop(Clone)") pop = &root->gameObject();
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(pop->activeSelf());
  EXPECT_LT(glm::distance(pop->transform().position(), where), 1e-4f);

  crowd.RemoveMan(MemberAt(1));  // no idle effect: nothing shown, nothing fails
  Seconds(0.5f);
  Frames(3);
  EXPECT_FALSE(pop->activeSelf());
  EXPECT_EQ(Pool().allEff.size(), 1u);

  struct Spawner final : ICrowdEffects {
    void SpawnManDie(const glm::vec3& position) override { at = position; }
    glm::vec3 at{0.0f};
  } spawner;
  Seams::Get().effects.Plug(spawner);
  const glm::vec3 next = MemberAt(0)->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
  crowd.RemoveManImm(MemberAt(0));
  Seams::Get().effects.Unplug(spawner);
  EXPECT_LT(glm::distance(spawner.at, next), 1e-4f);
  EXPECT_EQ(Pool().allEff.size(), 1u) << "the effect spawner shows the death instead";
}

TEST_F(CrowdFormation, MembersAddedAtAPointAppearThereAndWalkToAnExistingMember) {
  CrowedCtrl& crowd = Build();
  crowd.IncreCrowed(2);
  std::vector<glm::vec3> before;
  for (const auto& entry : crowd.allMan) before.push_back(entry->transform().position());
  const glm::vec3 boss{0.5f, 0.0f, 20.0f};

  crowd.IncreCrowedInPositon(2, boss);
  ASSERT_EQ(crowd.GetAmountmanCurr(), 5);
  const glm::vec3 centre = crowd.transform().position();
  for (size_t n = 3; n < 5; ++n) {
    Man* added = MemberAt(n);
    // Around the point, spread as their slots are around the crowd's centre.
    const glm::vec3 appeared = boss + SlotAt(n)->transform().position() - centre;
    if (n == 4) before.push_back(MemberAt(3)->transform().position());  // a candidate for the second
    EXPECT_LT(glm::distance(added->transform().position(), appeared), 1e-4f);
    EXPECT_EQ(SlotAt(n)->holder(), added);
    const glm::vec3 goal = added->navMeshAgent()->destination();
    const bool towardsMember =
        std::any_of(before.begin(), before.end(), [&](const glm::vec3& p) { return glm::distance(p, goal) < 1e-4f; });
    EXPECT_TRUE(towardsMember) << n;
  }
  EXPECT_EQ(crowd.txtAmount->text, "5");

  LogCapture log;
  crowd.DecreCrowed(10);
  crowd.IncreCrowedInPositon(1, boss);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "IncreCrowedInPositon"));
}

TEST_F(CrowdFormation, AFightAnimationOnAnOrdinaryMemberChangesNothing) {
  CrowedCtrl& crowd = Build();
  Man& man = *MemberAt(0);
  Frames(2);
  const std::string state = man.animator->currentStateName();
  for (TypeAnimLitte anim : {TypeAnimLitte::Fight, TypeAnimLitte::Happy, TypeAnimLitte::Dead, TypeAnimLitte::Arm,
                             TypeAnimLitte::Fly})
    man.PlayAmimation(anim);
  EXPECT_TRUE(man.animator->GetBool("Run"));
  Frames(2);
  EXPECT_EQ(man.animator->currentStateName(), state);
  crowd.PlayAnim(TypeAnimLitte::Idle);
  Frames(1);
  EXPECT_EQ(man.animator->currentStateName(), "Idle");
}

TEST_F(CrowdFormation, DevelopmentKeysGrowShrinkAndPurgeOnlyWhileTheLevelRuns) {
  CrowedCtrl& crowd = Build();
  Key(engine::Key::B);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 1) << "no keys before the level starts";

  Run();
  Key(engine::Key::B);
  Key(engine::Key::B);
  Key(engine::Key::B);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 16);
  Key(engine::Key::C);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 6);

  crowd.RemoveManImm(MemberAt(2));
  Key(engine::Key::Space);
  EXPECT_EQ(crowd.GetAmountmanCurr(), 5);
  crowd.PlayAnim(TypeAnimLitte::Idle);
  Key(engine::Key::R);
  for (const auto& entry : crowd.allMan) EXPECT_TRUE(entry->animator->GetBool("Run"));
}

TEST_F(CrowdFormation, ACompactionMoveHoldsTheCrowdUntilItsMembersArrive) {
  CrowedCtrl& crowd = BuildFullTwoRings();
  Run();
  Frames(30);
  CircleMan& ring = *crowd.allCircleMan[1];
  Man* first = ring.checkPos[0]->holder();
  crowd.RemoveManImm(ring.checkPos[4]->holder());  // a gap at slot 4 of ring 1
  crowd.ApplyCrowed();

  Key(engine::Key::K);
  EXPECT_EQ(ring.checkPos[4]->holder(), first) << "the first linked member fills the gap";
  EXPECT_EQ(ring.checkPos[0]->holder(), nullptr);
  EXPECT_EQ(first->posCheck.get(), ring.checkPos[4]);
  ASSERT_TRUE(crowd.ActionSortUpdate.IsSet());
  const glm::vec3 target = ring.checkPos[4]->transform().position();
  const float distance = Follower().distanceTravelled;

  Frames(5);
  EXPECT_EQ(Follower().distanceTravelled, distance) << "no path step while the move runs";
  int frames = 0;
  while (crowd.ActionSortUpdate.IsSet() && frames < 600) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(crowd.ActionSortUpdate.IsSet());
  EXPECT_LT(glm::distance(first->transform().position(), target), 0.2f);
  Frames(2);
  EXPECT_GT(Follower().distanceTravelled, distance) << "the crowd runs on afterwards";
}

TEST_F(CrowdFormation, GrowthStopsAtTheLargestCrowd) {
  CrowedCtrl& crowd = Build();
  const int largest = Tuning::Get().crowd.largest;
  crowd.IncreCrowed(largest + 1000);
  EXPECT_EQ(crowd.GetAmountmanCurr(), largest);
  crowd.IncreCrowed(4);
  EXPECT_EQ(crowd.GetAmountmanCurr(), largest);
}

}  // namespace
}  // namespace crowd_test
