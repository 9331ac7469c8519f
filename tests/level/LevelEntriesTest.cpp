// Level-file entries of gates, diamonds, colour gates and traps: what a file may say, the
// error line when it says something wrong, what it builds, and a shipped level played headless.
#include <filesystem>
#include <functional>

#include "LevelObjectFixture.h"
#include "crowd/LevelObjectBuilders.h"
#include "level/effects/CtrlEff.h"
#include "level/gates/Diamond.h"
#include "level/gates/Item2Port.h"
#include "level/gates/ItemChangeColor.h"
#include "level/gates/ItemPairChangeColor.h"
#include "level/gates/PortX.h"
#include "level/looks/LevelPalette.h"
#include "level/traps/HammerSound.h"
#include "level/traps/ObsActiveInDistance.h"
#include "level/traps/ObsHammer.h"
#include "level/traps/ObsHole.h"
#include "level/traps/ObsKnife.h"
#include "level/traps/ObsRollBlock.h"
#include "level/traps/ObsSaw.h"
#include "level/traps/ObsSawPath.h"
#include "level/traps/ObsSortMan.h"
#include "level/traps/ObsThorns.h"
#include "level/traps/RockRoll.h"
#include "level/traps/Thorn.h"

namespace level_test {
namespace {

using nlohmann::json;

// Builds one entry of the objects list. The kind is written last, so it wins over a kind in
// fields, while a distance given in fields is kept: the saw placed at 20 stays at 20, and an entry
// without one stands at 30. The argument is taken by value, so the caller's json is left as it
// was.
json Entry(const char* kind, json fields = json::object()) {
  fields["kind"] = kind;
  if (!fields.contains("distance")) fields["distance"] = 30;
  return fields;
}

// --- What each kind builds ------------------------------------------------------------------

struct BuildCase {
  // What the level file would hold for this object, kind and distance included.
  json entry;
  std::function<bool(LevelObjectTest&)> built;  // the kind's object is in the scene, set as asked
};

// The cases share one World and run one after another: a case is built through Build, so its entry
// first passes ParseLevel, then its check looks in the scene, and the scene is replaced before the
// next case. The checks use Find, which also returns inactive objects.
TEST_F(LevelObjectTest, EveryKindBuildsItsObjectWithTheFieldsOfItsEntry) {
  // The colour is looked up by the same name the entry uses, so the check below compares against
  // the colour list rather than numbers copied here. The lookup is dereferenced at once, so the
  // name has to be in the list.
  const glm::vec4 yellow = *NamedGameplayColor("yellow");
  const std::vector<BuildCase> cases = {
      {Entry("gate", {{"typePort", "Divide"}, {"value", 3}}),
       [](LevelObjectTest& t) {
         // A gate on its own has no rootPort; in a pair it points at the Item2Port. The label is
         // checked along with the value because it is derived from both fields: Divide with 3
         // reads ":3".
         PortX* gate = t.Find<PortX>();
         return gate && gate->typePort == TypePort::Divide && gate->value == 3 && !gate->rootPort &&
                gate->tex->text == ":3";
       }},
      {Entry("gatePair", {{"portIncre", {{"typePort", "Multi"}, {"value", 2}}},
                          {"portDicre", {{"typePort", "Apart"}, {"value", 4}}},
                          {"increSide", "right"}}),
       [](LevelObjectTest& t) {
         // The null checks come first because the lines below read through all three pointers.
         Item2Port* pair = t.Find<Item2Port>();
         if (!pair || !pair->portIncre || !pair->portDicre) return false;
         const glm::vec3 right = pair->transform().right();
         // The offset from the pair's centre to the increasing gate is projected on the pair's own
         // right axis. A positive result means it stands on the right, as increSide asks,
         // whichever way the pair is turned.
         const float incre = glm::dot(pair->portIncre->transform().position() - pair->transform().position(), right);
         return pair->portIncre->typePort == TypePort::Multi && pair->portDicre->value == 4 &&
                pair->portIncre->rootPort == pair && pair->portDicre->rootPort == pair && incre > 0.0f;
       }},
      {Entry("diamond", {{"height", 1.5}}), [](LevelObjectTest& t) { return t.Find<Diamond>() != nullptr; }},
      {Entry("colorGate", {{"color", "yellow"}, {"typeActiveTrap", "AllawaysActive"}}),
       [yellow](LevelObjectTest& t) {
         ItemChangeColor* gate = t.Find<ItemChangeColor>();
         return gate && gate->colorChange == yellow && gate->typeActiveTrap == TypeActiveTrap::AllawaysActive;
       }},
      {Entry("colorGates", {{"colors", {"yellow", {0.1, 0.2, 0.3}}}}),
       [](LevelObjectTest& t) {
         // The two colours are written in the two forms a file may use, a name and a list of
         // numbers. Three numbers leave the alpha out, and it becomes 1.
         std::vector<ItemChangeColor*> gates = t.FindAll<ItemChangeColor>();
         return t.Find<ItemPairChangeColor>() && gates.size() == 2 &&
                gates[1]->colorChange == glm::vec4(0.1f, 0.2f, 0.3f, 1.0f);
       }},
      {Entry("saw", {{"radius", 1.2}, {"speed", 7}, {"rotation", {0, 0, 90}}, {"space", "World"}}),
       [](LevelObjectTest& t) {
         // Without a path in the entry splinePath stays null, though the object is still an
         // ObsSawPath. The ObsSaw component sits on the same object.
         ObsSawPath* saw = t.Find<ObsSawPath>();
         return saw && !saw->splinePath && saw->speed == 7.0f && saw->rotation == glm::vec3(0, 0, 90) &&
                saw->space == engine::Space::World && saw->gameObject().GetComponent<ObsSaw>();
       }},
      {Entry("rollBlock", {{"path", {{0, 0, 0}, {0, 0, -5}}}, {"endOfPathInstruction", "Stop"}}),
       [](LevelObjectTest& t) {
         // The counterpart of the saw case: a path is given, so splinePath must be set, and the
         // end instruction differs from the Reverse and Loop a file may also name.
         ObsRollBlock* block = t.Find<ObsRollBlock>();
         return block && block->splinePath && block->endOfPathInstruction == engine::EndOfPathInstruction::Stop &&
                block->gameObject().GetComponent<RockRoll>();
       }},
      {Entry("spinner", {{"length", 6}}),
       [](LevelObjectTest& t) {
         // The search is by the base type ObsPath, and exactly one may be found. The entry gives
         // no rotation, so 0, 120, 0 is what the kind sets by itself.
         std::vector<ObsPath*> traps = t.FindAll<ObsPath>();
         return traps.size() == 1 && traps[0]->rotation == glm::vec3(0, 120, 0);
       }},
      {Entry("activeInDistance", {{"path", {{-1, 0, 0}, {1, 0, 0}}}, {"activateAt", 12}, {"look", "spinner"}}),
       [](LevelObjectTest& t) {
         // The mark is measured along the track and not from the trap: the trap stands at the
         // default distance 30, yet activateAt 12 puts posActive at z 12 on this straight track.
         ObsActiveInDistance* trap = t.Find<ObsActiveInDistance>();
         return trap && trap->posActive && std::abs(trap->posActive->transform().position().z - 12.0f) < 1e-4f;
       }},
      {Entry("hammer", {{"period", 2}}),
       [](LevelObjectTest& t) { return t.Find<ObsHammer>() && t.Find<HammerSound>(); }},
      {Entry("knife", {{"delay", 1.5}}),
       [](LevelObjectTest& t) {
         // Build has run a single frame, far less than the 1.5 seconds of delay, so the animator
         // must exist but still be switched off.
         ObsKnife* knife = t.Find<ObsKnife>();
         return knife && knife->delay == 1.5f && knife->animator && !knife->animator->enabled();
       }},
      {Entry("thorns", {{"width", 2}, {"depth", 1}}), [](LevelObjectTest& t) { return t.Find<ObsThorns>() != nullptr; }},
      {Entry("thorn"), [](LevelObjectTest& t) { return t.Find<Thorn>() != nullptr; }},
      {Entry("hole", {{"radius", 2}}), [](LevelObjectTest& t) { return t.Find<ObsHole>() != nullptr; }},
      {Entry("sortMan", {{"width", 4}}), [](LevelObjectTest& t) { return t.Find<ObsSortMan>() != nullptr; }},
  };
  // A kind needs two registrations: one that lets the file's entry be read and one that builds the
  // object. Both are looked up first, so a missing one is reported under the kind's name.
  for (const BuildCase& c : cases) {
    const std::string kind = c.entry["kind"];
    EXPECT_NE(LevelObjectKinds::Find(kind), nullptr) << kind;
    EXPECT_NE(LevelObjectBuilders::Find(kind), nullptr) << kind;
    // The capture starts before Build and lasts for one case, so an error logged while building is
    // blamed on the right kind.
    engine::LogCapture log;
    Build(json::array({c.entry}));
    EXPECT_TRUE(c.built(*this)) << kind;
    EXPECT_NE(CtrlEff::Ins, nullptr) << kind << ": the level's death effects come with its objects";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << kind;
    // The old objects have to go before the next case, or the searches would find them too: the
    // gate of the colorGate case would make colorGates count three gates instead of two. One frame
    // runs before the next Build.
    world.ReplaceScenes("Next", -1);
    Frames(1);
  }
}

// Path points are relative to where the entry stands. With distance 20 and offset 1 on a track
// running along z, the point -2, 0, 0 becomes x -1 and z 20, and 2, 0, 3 becomes x 3 and z 23.
TEST_F(LevelObjectTest, ObjectsStandAtTheirDistanceAndOffsetAndPathsFollowThem) {
  Build(json::array({Entry("saw", {{"distance", 20}, {"offset", 1}, {"path", {{-2, 0, 0}, {2, 0, 3}}}})}),
        {{"track", {{"points", {{0, 0, 0}, {0, 0, 120}}}}}});
  ObsSawPath* saw = Find<ObsSawPath>();
  const auto points = saw->splinePath->ControlPoints();
  ASSERT_EQ(points.size(), 2u);
  // The saw's centre is 0.4 above the track (half its radius): so is its path.
  EXPECT_LT(glm::distance(points[0], glm::vec3(-1.0f, 0.4f, 20.0f)), 1e-4f);
  // The second point has its own z of 3, which shows that the distance is added to the path's z
  // and does not replace it.
  EXPECT_LT(glm::distance(points[1], glm::vec3(3.0f, 0.4f, 23.0f)), 1e-4f);
  EXPECT_LT(glm::distance(saw->transform().position(), points[0]), 1e-4f) << "placed at the path start";
}

// --- What a file may not say ----------------------------------------------------------------

TEST_F(LevelObjectTest, ABrokenEntryGivesOneLineNamingTheFileAndTheField) {
  // The error is the expected start of the line without the file name, which the loop below puts
  // in front.
  struct Case {
    json entry;
    std::string error;
  };
  // The cases cover missing fields, unknown names, numbers of the wrong type or out of range,
  // fields the kind does not have, and lists that are too short. A fault inside a nested value
  // extends the field name, as in portIncre.side or path.1, where the number is the point's index
  // from 0.
  const std::vector<Case> cases = {
      {Entry("gate", {{"value", 3}}), "objects.0.typePort: is missing"},
      {Entry("gate", {{"typePort", "Times"}, {"value", 3}}), "objects.0.typePort: must be one of Plus, Apart, Multi, Divide"},
      {Entry("gate", {{"typePort", "Multi"}, {"value", 1000}}), "objects.0.value: must be a whole number within -100..100"},
      {Entry("gate", {{"typePort", "Plus"}, {"value", 2.5}}), "objects.0.value: must be a whole number"},
      {Entry("gate", {{"typePort", "Plus"}, {"value", 1}, {"width", 20}}), "objects.0.width: must be a number within 0.5..8"},
      {Entry("gate", {{"typePort", "Plus"}, {"value", 1}, {"colour", "blue"}}), "objects.0.colour: is not a field"},
      {Entry("gate", {{"typePort", "Plus"}, {"value", 1}, {"typeActiveTrap", "Always"}}),
       "objects.0.typeActiveTrap: must be one of OneActive, AllawaysActive"},
      {Entry("gatePair", {{"portIncre", {{"typePort", "Plus"}, {"value", 1}}}}), "objects.0.portDicre: is missing"},
      {Entry("gatePair", {{"portIncre", {{"typePort", "Plus"}, {"value", 1}, {"side", 1}}},
                          {"portDicre", {{"typePort", "Plus"}, {"value", 1}}}}),
       "objects.0.portIncre.side: is not a field"},
      {Entry("colorGate", {{"color", "mauve"}}), "objects.0.color: \"mauve\" is not a colour of the colour list"},
      {Entry("colorGate", {{"color", {2, 0, 0}}}), "objects.0.color: must be three or four numbers within 0..1"},
      {Entry("colorGates", {{"colors", {"yellow"}}}), "objects.0.colors: must list 2 to 4 colours"},
      {Entry("saw", {{"path", {{0, 0, 0}}}}), "objects.0.path: must list at least 2 points"},
      {Entry("saw", {{"path", {{0, 0, 0}, {1, 0}}}}), "objects.0.path.1: must be three numbers"},
      {Entry("saw", {{"endOfPathInstruction", "Bounce"}}), "objects.0.endOfPathInstruction: must be one of Loop, Reverse, Stop"},
      {Entry("saw", {{"radius", -1}}), "objects.0.radius: must be a number within 0.2..3"},
      {Entry("activeInDistance", {{"activateAt", 10}}), "objects.0.path: is missing"},
      {Entry("activeInDistance", {{"path", {{0, 0, 0}, {1, 0, 0}}}}), "objects.0.activateAt: is missing"},
      {Entry("activeInDistance", {{"path", {{0, 0, 0}, {1, 0, 0}}}, {"activateAt", 500}}),
       "objects.0.activateAt: must be a number within 0..120"},
      {Entry("hammer", {{"amplitude", 90}}), "objects.0.amplitude: must be a number within 0..85"},
      {Entry("knife", {{"delay", -0.5}}), "objects.0.delay: must be a number within 0..60"},
      {Entry("hole", {{"radius", "big"}}), "objects.0.radius: must be a number"},
  };
  for (const Case& c : cases) {
    // A single entry goes into the list, which is why the expected errors all speak of objects.0.
    nlohmann::json level = {{"track", {{"points", {{0, 0, 0}, {0, 0, 120}}}}}, {"objects", json::array({c.entry})}};
    const LevelLoadResult loaded = Parse(level);
    EXPECT_EQ(loaded.level, nullptr) << c.entry.dump();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the line must open with the file and the field but may go on after the expected text.
    EXPECT_EQ(loaded.error.rfind("test.json: " + c.error, 0), 0u) << loaded.error;
  }
}

// Definitions made in code do not pass ParseLevel, so here the builder itself has to check the
// fields. It must log the error and return without building or throwing, so that the next
// definition still gets built.
TEST_F(LevelObjectTest, AnEntryMadeInCodeWithBadFieldsIsLeftOutWithAnErrorAndTheRestIsBuilt) {
  engine::LogCapture log;
  // Build supplies the scene, the crowd and a valid level. Its one entry is a thorn because that
  // adds no PortX, so the gates counted at the end come from the two direct calls.
  CrowedCtrl& crowd = Build(json::array({Entry("thorn")}));
  // A copy, since level_ points to a const definition. It keeps the file name test.json, which the
  // expected error starts with.
  LevelDefinition made = *level_;
  LevelObjectDefinition broken;
  broken.kind = "gate";
  broken.distance = 10;
  // The path is free text here and matches no real list position; the error must repeat it as
  // given.
  broken.path = "objects.7";
  broken.fields = {{"kind", "gate"}, {"typePort", "Plus"}, {"value", "ten"}};
  // Copied after the common fields are set, so the two definitions differ only in path and value,
  // and the text in value is the sole reason for the first to be refused.
  LevelObjectDefinition fine = broken;
  fine.path = "objects.8";
  fine.fields["value"] = 10;
  const engine::SplinePath path(made.track.points);
  // Both calls get the same context, so a refused entry must leave it usable for the one that
  // follows.
  const LevelBuildContext context{world.activeScene(), made, path, &crowd};
  (*LevelObjectBuilders::Find("gate"))(broken, context);
  (*LevelObjectBuilders::Find("gate"))(fine, context);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "test.json: objects.7.value: must be a whole number"));
  std::vector<PortX*> gates = FindAll<PortX>();
  // A hard stop, because the next line reads the first gate.
  ASSERT_EQ(gates.size(), 1u);
  EXPECT_EQ(gates[0]->value, 10);
}

// --- A whole level ---------------------------------------------------------------------------

// TrapRunLevel.json (beside this file): gates, pairs, diamonds and every kind of trap on one track.
TEST_F(LevelObjectTest, ALevelOfEveryTrapLoadsAndPlaysToItsEndHeadless) {
  std::string error;
  // The template and the level are checked with ASSERT because the code below dereferences the
  // level.
  const nlohmann::json levelTemplate = LoadLevelTemplate(engine::ContentPath("levels/template.json"), error);
  ASSERT_EQ(error, "");
  const LevelLoadResult loaded =
      LoadLevelFile(std::filesystem::path(THRONG_SOURCE_DIR) / "tests/level/TrapRunLevel.json", levelTemplate);
  ASSERT_EQ(loaded.error, "");
  ASSERT_NE(loaded.level, nullptr);

  Sounds();
  engine::LogCapture log;
  GameOverWatch over;
  // The scene is built directly and not through Build, which would put its own objects, and a
  // straight track, in place of those in the file.
  BuildLevelScene(world.activeScene(), *loaded.level);
  Frames(1);
  ASSERT_NE(CrowedCtrl::Ins, nullptr);
  // These counts belong to TrapRunLevel.json and have to change together with it.
  EXPECT_EQ(FindAll<Item2Port>().size(), 3u);
  EXPECT_EQ(FindAll<ObsKnife>().size(), 2u);
  EXPECT_EQ(FindAll<Diamond>().size(), 2u);
  // The remaining types are only checked for presence, so adding more of one to the file does not
  // break the test.
  for (bool present : {Find<ObsSawPath>() != nullptr, Find<ObsHole>() != nullptr, Find<ObsHammer>() != nullptr,
                       Find<ObsRollBlock>() != nullptr, Find<ObsActiveInDistance>() != nullptr,
                       Find<ObsThorns>() != nullptr, Find<Thorn>() != nullptr, Find<ObsSortMan>() != nullptr,
                       Find<ItemPairChangeColor>() != nullptr})
    EXPECT_TRUE(present);

  // The test does not fix which gate of the pair the member takes, so both results are allowed: 1
  // + 10 = 11 or 1 x 2 = 2.
  RunUntil(20.0f);
  EXPECT_TRUE(Count() == 11 || Count() == 2) << "the first pair gives +10 or X2 to the one starting member";
  const float end = loaded.level->track.length;
  // Stopping 0.01 short avoids waiting for an exact floating-point end. The limit of 60 seconds is
  // 3600 frames, so the loop also finishes when the crowd is lost on the way and never gets there.
  RunUntil(end - 0.01f, 60.0f);
  EXPECT_TRUE(CrowdDistance() >= end - 0.01f || over.count == 1) << "the crowd reaches the end or is lost";
  // A lost level may report its end once, however many members die after that.
  EXPECT_LE(over.count, 1);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace level_test
