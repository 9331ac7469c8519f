// Enemy crowds: their layout of rings and members, where they stand, when they fire, and the
// checks of their level-file entry.
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "crowd/CheckPos.h"
#include "level/enemies/EnemyLevelFixture.h"
#include "support/CaseNames.h"

namespace enemy_test {
namespace {

// Builds levels holding enemy crowds and inspects the rings, slots and figures that come out, then
// lets the player approach to see when the enemy reacts. Layout cases pair an amount and a ring
// size with the expected capacity and occupancy of each ring, in the order the crowd stores them.
// Entry cases pair faulty fields with a piece of the error they must cause, and never get as far
// as a scene. Both kinds of case print themselves readably for the test output.
struct LayoutCase {
  int amountEnemy;
  int perRing;
  std::vector<int> capacities;  // of allCircleMan, in order
  std::vector<int> members;     // standing on each ring
};
// googletest finds this by argument-dependent lookup and prints the case through it, where it
// would otherwise dump raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.amountEnemy << "_per_ring_" << c.perRing;
}

class CrownEnemyLayout : public EnemyLevelTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CrownEnemyLayout, RingsAreSizedForTheAmountThenTwoMoreAreAppended) {
  const LayoutCase& c = GetParam();
  Build(Objects({Entry("enemyCrowd", 40, {{"amountEnemy", c.amountEnemy}, {"cAmountPerCircleMan", c.perRing}})}));
  CrownEnemy* crowd = Find<CrownEnemy>();
  ASSERT_NE(crowd, nullptr);

  // Capacity and occupancy are gathered separately, because a ring can have room for more men than
  // stand on it.
  std::vector<int> capacities, members;
  std::vector<std::string> names;
  for (const CircleMan* ring : crowd->allCircleMan) {
    capacities.push_back(ring->amountMan);
    names.push_back(ring->gameObject().name());
    int holders = 0;
    // A slot counts as taken when it has a holder, so this measures the men actually placed and
    // not the amount asked for.
    for (const CheckPos* slot : ring->checkPos) holders += slot->holder() ? 1 : 0;
    members.push_back(holders);
  }
  EXPECT_EQ(capacities, c.capacities);
  EXPECT_EQ(members, c.members);
  const size_t n = names.size();
  // The last two names are read at n - 2 and n - 1; with fewer than two rings the unsigned
  // subtraction would wrap round.
  ASSERT_GE(n, 2u);
  // Numbering starts again for the two appended rings, so "Circle 0" occurs twice and a ring's
  // name does not identify it.
  EXPECT_EQ(names[n - 2], "Circle 0");
  EXPECT_EQ(names[n - 1], "Circle 1");
  EXPECT_EQ(names[0], "Circle 0");
  // The ground disc grows by 0.6 for every ring, empty and appended ones included: five rings give
  // a scale of 3.0.
  const float groundScale = static_cast<float>(n) * 0.6f;
  EXPECT_FLOAT_EQ(crowd->cirlceRing->transform().localScale().x, groundScale);
  EXPECT_EQ(crowd->cirlceRing->material->color(), crowd->colorCrowned);
  EXPECT_EQ(crowd->materialCrowed->color(), crowd->colorCrowned);
  EXPECT_EQ(Label(*crowd), std::to_string(Standing(*crowd)));
}

// For 10 men at 6 per ring, the sized rings hold 0, 6 and 12: six men fill the second and four
// stand on the third. The appended rings of 1 and 6 stay empty. For 20 at 4 per ring, 4 and 8 fill
// up and the last 8 stand on the ring of 12.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CrownEnemyLayout,
    ::testing::Values(LayoutCase{10, 6, {0, 6, 12, 1, 6}, {0, 6, 4, 0, 0}},
                      // Nothing asked for still stands one man, on the first ring with room.
                      LayoutCase{0, 6, {0, 6, 1, 6}, {0, 1, 0, 0}},
                      // Exactly a full ring: another ring is added, as for the player's crowd.
                      LayoutCase{6, 6, {0, 6, 12, 1, 6}, {0, 6, 0, 0, 0}},
                      LayoutCase{20, 4, {0, 4, 8, 12, 1, 4}, {0, 4, 8, 8, 0, 0}}),
                         test_support::CaseName());

TEST_F(EnemyLevelTest, MembersAreEnemyFiguresOfTheCrowdsColour) {
  Build(Objects({Entry("enemyCrowd", 40, {{"amountEnemy", 7}, {"colorCrowned", "reddish_purple"}})}));
  CrownEnemy* crowd = Find<CrownEnemy>();
  ASSERT_EQ(crowd->allMan.size(), 7u);
  for (const engine::Ref<Man>& member : crowd->allMan) {
    ASSERT_TRUE(member);
    EXPECT_FALSE(member->isDead());
    EXPECT_NE(member->gameObject().GetComponent<ManEnemy>(), nullptr);
    EXPECT_NE(member->gameObject().layer(), Man::kLayer) << "crowd members' traps must not see enemies";
    // Members share the crowd's material itself, not a copy, so recolouring that one material
    // recolours them all.
    EXPECT_EQ(member->meshRender->material, crowd->materialCrowed);
    EXPECT_EQ(member->transform().localScale().z, -1.0f) << "figures stand mirrored";
    const engine::Transform& body = member->meshRender->transform();
    // A negative determinant would mean a mirrored body. The root's z scale of -1 must therefore
    // be cancelled by a second mirroring further down.
    EXPECT_GT(glm::determinant(glm::mat3(body.localToWorldMatrix())), 0.0f) << "but are drawn unmirrored";
    // The third column of the matrix is the body's z axis in the world; near -1 it points back
    // down the track.
    EXPECT_LT(body.localToWorldMatrix()[2].z, -0.99f) << "facing the approaching crowd";
  }
  EXPECT_EQ(crowd->colorCrowned, *NamedGameplayColor("reddish_purple"));
}

TEST_F(EnemyLevelTest, StandsAtItsDistanceAndOffsetAlongTheTrack) {
  // The track runs straight along z, so the distance can be read directly as z and the offset as
  // x.
  Build(Objects({Entry("enemyCrowd", 30, {{"amountEnemy", 3}, {"offset", -2.0}})}),
        {{"track", {{"points", {{0, 0, 0}, {0, 0, 120}}}}}});
  const glm::vec3 at = Find<CrownEnemy>()->transform().position();
  EXPECT_NEAR(at.x, -2.0f, 1e-3f);
  EXPECT_NEAR(at.z, 30.0f, 1e-3f);
}

// The watcher fires on the first frame the player's front (its centre plus one ring spacing
// per ring) is within radiuDistance of the enemy.
TEST_F(EnemyLevelTest, FiresWhenThePlayersFrontComesWithinRadiuDistance) {
  Build(Objects({Entry("enemyCrowd", 30, {{"amountEnemy", 3}, {"radiuDistance", 4.0}})}));
  // More members mean more rings, which push the player's front further ahead of its centre.
  GrowTo(8);
  CrownEnemy* enemy = Find<CrownEnemy>();
  auto gap = [&] {
    const CrowedCtrl& player = Crowd();
    return enemy->transform().position().z -
           (player.transform().position().z + player.cRadius * static_cast<float>(player.allCircleMan.size()));
  };
  // This keeps the gap from the last check at which nothing had fired. Together with the gap at
  // firing it pins the crossing of 4.0 to a single step: still above it before, no longer above it
  // after.
  float before = gap();
  ASSERT_TRUE(RunFor(10.0f, [&] {
    // A set actionUpdate on the player's crowd is the sign that the enemy has fired.
    if (Crowd().actionUpdate.IsSet()) return true;
    before = gap();
    return false;
  }));
  EXPECT_GT(before, 4.0f);
  EXPECT_LE(gap(), 4.0f);
  EXPECT_FALSE(enemy->actionUpdate) << "the watch ends once it has fired";
}

struct EntryErrorCase {
  nlohmann::json fields;
  std::string fragment;  // of the error line
};
void PrintTo(const EntryErrorCase& c, std::ostream* os) {
  // The case is const, so a copy loses its kind; an entry that had nothing else prints as "no
  // fields".
  nlohmann::json shown = c.fields;
  shown.erase("kind");
  *os << (shown.empty() ? "no fields" : shown.dump());
}

class EnemyEntryErrors : public EnemyLevelTest, public ::testing::WithParamInterface<EntryErrorCase> {};

TEST_P(EnemyEntryErrors, NameTheFieldAndTheProblem) {
  nlohmann::json entry = GetParam().fields;
  // The distance is filled in here for every case, so its absence can never be the error that gets
  // reported.
  entry["distance"] = 20;
  const LevelLoadResult loaded = Parse({{"objects", Objects({entry})}});
  EXPECT_EQ(loaded.level, nullptr);
  // The message must name the file and the entry's index as well as the field, so the two
  // fragments are checked separately.
  EXPECT_NE(loaded.error.find("test.json: objects.0."), std::string::npos) << loaded.error;
  EXPECT_NE(loaded.error.find(GetParam().fragment), std::string::npos) << loaded.error;
}

// The unknown field "amount" is the start of the real name "amountEnemy", so its fragment includes
// the colon and the reason; the bare word would also match an error about the real field.
INSTANTIATE_TEST_SUITE_P(
    Fields, EnemyEntryErrors,
    ::testing::Values(EntryErrorCase{{{"kind", "enemyCrowd"}}, "amountEnemy"},
                      EntryErrorCase{{{"kind", "enemyCrowd"}, {"amountEnemy", -1}}, "amountEnemy"},
                      EntryErrorCase{{{"kind", "enemyCrowd"}, {"amountEnemy", 5}, {"typeCrowed", "Swarm"}},
                                     "typeCrowed"},
                      EntryErrorCase{{{"kind", "enemyCrowd"}, {"amountEnemy", 5}, {"colorCrowned", "mauve"}},
                                     "colorCrowned: \"mauve\" is not a colour"},
                      EntryErrorCase{{{"kind", "enemyCrowd"}, {"amountEnemy", 5}, {"cAmountPerCircleMan", 0}},
                                     "cAmountPerCircleMan"},
                      EntryErrorCase{{{"kind", "enemyCrowd"}, {"amountEnemy", 5}, {"amount", 5}},
                                     "amount: is not a field"},
                      EntryErrorCase{{{"kind", "singleMan"}, {"colorMan", {1, 2}}}, "colorMan"},
                      EntryErrorCase{{{"kind", "chaser"}, {"radius", -3}}, "radius"},
                      EntryErrorCase{{{"kind", "neutralCrowd"}, {"manAdsWidth", 100}}, "manAdsWidth"},
                      EntryErrorCase{{{"kind", "diamondMachine"}, {"diamond", 500}}, "diamond: is not a field"}),
                         test_support::CaseName());

}  // namespace
}  // namespace enemy_test
