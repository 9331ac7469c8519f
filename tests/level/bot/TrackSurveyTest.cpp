// What the autopilot reads from a built level: gates, trap bands, figures, colour gates and the
// meetings it cannot steer round, each where it stands along and across the track.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/entries/LevelKinds.h"
#include "level/LevelObjectFixture.h"
#include "level/bot/TrackSurvey.h"

namespace level_test {
namespace {

// Builds small levels from inline JSON, surveys them from the crowd's position and checks the
// resulting gates, zones, colour gates and stakes. All level kinds are registered on construction,
// before any level is built. Each reading fills a new situation, so nothing from an earlier one
// lingers, while the survey object itself lives through the whole test. One test reads before the
// crowd has moved, when distances ahead equal those in the level; the other reads again after a
// run, when they have shrunk by the distance covered.
class TrackSurveyTest : public LevelObjectTest {
 protected:
  TrackSurveyTest() { RegisterAllLevelKinds(); }

  bot::Situation Read() {
    bot::Situation situation;
    survey_.Read(world, Crowd(), situation);
    return situation;
  }

  bot::TrackSurvey survey_;
};

// The zone whose band lies nearest `along` ahead.
const bot::Zone* ZoneAt(const bot::Situation& situation, float along) {
  // The result is null only when there are no zones at all, so a caller gets the closest zone even
  // if it is far from the place asked for. On a tie the earlier zone stays.
  const bot::Zone* best = nullptr;
  for (const bot::Zone& zone : situation.zones)
    if (!best || std::abs(zone.near - along) < std::abs(best->near - along)) best = &zone;
  return best;
}

TEST_F(TrackSurveyTest, ReadsEachThingWhereItStandsAcrossTheTrack) {
  Build(nlohmann::json::parse(R"([
    {"kind": "gatePair", "distance": 20,
     "portIncre": {"typePort": "Plus", "value": 5}, "portDicre": {"typePort": "Multi", "value": 2}},
    {"kind": "hole", "distance": 40, "offset": 2, "radius": 0.9, "typeActiveTrap": "AllawaysActive"},
    {"kind": "thorn", "distance": 50, "offset": -2},
    {"kind": "singleMan", "distance": 60, "offset": 1.5, "colorMan": "blue"},
    {"kind": "singleMan", "distance": 64, "offset": -1.5, "colorMan": "vermillion"},
    {"kind": "colorGates", "distance": 70, "colors": ["blue", "vermillion"]},
    {"kind": "enemyCrowd", "distance": 90, "amountEnemy": 6, "colorCrowned": "vermillion"}
  ])"));
  const bot::Situation situation = Read();

  ASSERT_EQ(situation.gates.size(), 2u);
  // The order of the two gates is not relied on: the adding one is picked by type and the other is
  // whichever remains.
  const bot::GateAhead& plus = situation.gates[0].type == TypePort::Plus ? situation.gates[0] : situation.gates[1];
  const bot::GateAhead& times = &plus == &situation.gates[0] ? situation.gates[1] : situation.gates[0];
  EXPECT_NEAR(plus.ahead, 20.0f, 0.5f);
  EXPECT_LT(plus.offset, -1.0f) << "the adding gate is on the left";
  EXPECT_GT(times.offset, 1.0f);
  EXPECT_EQ(plus.value, 5);
  EXPECT_GT(plus.width, 3.0f);
  // The right edge of one gate is compared with the left edge of the other, allowing an overlap of
  // up to half a unit.
  EXPECT_LT(plus.offset + plus.width * 0.5f, times.offset - times.width * 0.5f + 0.5f) << "side by side";

  // The hole's centre is at 40 and its radius is 0.9, so its near edge lies close to 39.
  const bot::Zone* hole = ZoneAt(situation, 39.0f);
  ASSERT_NE(hole, nullptr);
  // The rim runs from 1.1 to 2.9 across the track. The band may be narrower but must cover at
  // least 1.5 to 2.5.
  EXPECT_LE(hole->left, 1.5f) << "the band of its trigger, a little inside its rim";
  EXPECT_GE(hole->right, 2.5f);
  EXPECT_GT(hole->left, 0.0f) << "the hole leaves the left of the track free";
  EXPECT_TRUE(hole->perMember) << "it takes every member that runs into it";
  EXPECT_GT(hole->cost, 0.0f);

  const bot::Zone* thorn = ZoneAt(situation, 50.0f);
  ASSERT_NE(thorn, nullptr);
  EXPECT_LT(thorn->right, -1.0f);
  EXPECT_FALSE(thorn->perMember) << "a one-shot trap costs one member";

  const bot::Zone* friendly = ZoneAt(situation, 60.0f);
  const bot::Zone* stranger = ZoneAt(situation, 64.0f);
  ASSERT_TRUE(friendly && stranger);
  EXPECT_LT(friendly->cost, 0.0f) << "a figure of the crowd's colour is worth running into";
  EXPECT_GT(stranger->cost, 0.0f);
  EXPECT_GT(friendly->left, 0.5f);
  EXPECT_LT(stranger->right, -0.5f);

  ASSERT_EQ(situation.colourGates.size(), 2u);
  EXPECT_NEAR(situation.colourGates[0].ahead, 70.0f, 0.5f);
  EXPECT_NE(situation.colourGates[0].colour, situation.colourGates[1].colour);
  // The crowd's own gate is searched for by colour, so the check holds in whichever order the
  // survey lists them.
  const auto blue = std::find_if(situation.colourGates.begin(), situation.colourGates.end(),
                                 [&](const bot::ColourGateAhead& gate) { return gate.colour == situation.colour; });
  ASSERT_NE(blue, situation.colourGates.end()) << "one gate has the crowd's own colour";
  EXPECT_LT(blue->offset, 0.0f);

  // Only the enemy crowd counts as a stake here; the two single figures were read as zones.
  ASSERT_EQ(situation.stakes.size(), 1u);
  EXPECT_NEAR(situation.stakes[0].ahead, 90.0f, 1.0f);
  EXPECT_EQ(situation.stakes[0].members, 6);
  EXPECT_NE(situation.stakes[0].colour, situation.colour);
  EXPECT_NE(situation.stakes[0].colour, blue->colour) << "the vermillion crowd matches the other gate";
}

TEST_F(TrackSurveyTest, ATravellingTrapCountsAlongItsWholePathAndATakenPairIsGone) {
  Build(nlohmann::json::parse(R"([
    {"kind": "gatePair", "distance": 10,
     "portIncre": {"typePort": "Plus", "value": 5}, "portDicre": {"typePort": "Apart", "value": 2}},
    {"kind": "saw", "distance": 30, "radius": 0.5, "typeActiveTrap": "AllawaysActive",
     "path": [[-3, 0, 0], [3, 0, 0]], "endOfPathInstruction": "Reverse", "speed": 2}
  ])"));
  bot::Situation situation = Read();
  const bot::Zone* saw = ZoneAt(situation, 30.0f);
  ASSERT_NE(saw, nullptr);
  // The path's ends are at -3 and 3, so the band must reach both wherever the saw is at the moment
  // of reading.
  EXPECT_LE(saw->left, -3.0f);
  EXPECT_GE(saw->right, 3.0f) << "its whole sweep, wherever it is now";

  Run();
  RunUntil(14.0f);
  ASSERT_GE(CrowdDistance(), 14.0f);
  // The pair at 10 is now behind the crowd, and this second reading must drop both gates,
  // including the one not run through.
  situation = Read();
  EXPECT_TRUE(situation.gates.empty()) << "neither gate of a pair that has been taken counts";
  // The saw stood 30 ahead at the start and the crowd has covered about 14, which leaves about 16.
  saw = ZoneAt(situation, 16.0f);
  ASSERT_NE(saw, nullptr);
  // Adding the crowd's distance turns the near edge back into a place on the track: 30 less the
  // radius of 0.5 is 29.5.
  EXPECT_NEAR(saw->near + CrowdDistance(), 30.0f - 0.5f, 0.6f) << "distances are from the crowd";
}

}  // namespace
}  // namespace level_test
