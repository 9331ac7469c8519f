// Arithmetic gates, gate pairs, diamonds and colour gates, met by a real crowd on the track.
#include <cstdint>

#include "LevelObjectFixture.h"
#include "level/build/GateObjects.h"
#include "level/gates/Diamond.h"
#include "level/gates/Item2Port.h"
#include "level/gates/ItemChangeColor.h"
#include "level/gates/ItemPairChangeColor.h"
#include "level/gates/PortX.h"
#include "level/looks/LevelPalette.h"
#include "support/CaseNames.h"

namespace level_test {
namespace {

using nlohmann::json;

// Describes one gate for a level's object list. The default distance of 6 lies well before the 12
// that most tests run to, so the crowd has passed the gate when the checks begin.
json Gate(const char* type, int value, float distance = 6.0f) {
  return {{"kind", "gate"}, {"distance", distance}, {"typePort", type}, {"value", value}};
}

// --- Arithmetic ---------------------------------------------------------------------------

struct ArithmeticCase {
  const char* type;
  int value;
  int expected;       // members after a crowd of 7 has gone through
  const char* sound;  // the sound the gate plays
};

// GoogleTest finds this function by argument-dependent lookup and prints the case as, for example,
// "Plus 10" instead of raw bytes.
void PrintTo(const ArithmeticCase& c, std::ostream* out) { *out << c.type << " " << c.value; }

// The level fixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class GateArithmetic : public LevelObjectTest, public ::testing::WithParamInterface<ArithmeticCase> {};

TEST_P(GateArithmetic, ACrowdOfSevenThroughOneGate) {
  const ArithmeticCase& c = GetParam();
  Sounds();
  GameOverWatch over;
  Build(json::array({Gate(c.type, c.value)}));
  GrowTo(7);
  RunUntil(12.0f);
  EXPECT_EQ(Count(), c.expected);
  EXPECT_EQ(over.count, c.expected == 0 ? 1 : 0) << "the level is lost once, when the last member goes";
  EXPECT_TRUE(Heard(c.sound));
  // The opposite sound must stay silent, so a gate that plays both fails.
  EXPECT_FALSE(Heard(std::string_view(c.sound) == "PortRight" ? "PortWrong" : "PortRight"));
  PortX* gate = Find<PortX>();
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->gameObject().activeSelf()) << "a lone gate disappears when taken";
  // The flag is cleared as well as the object hidden, so the gate is spent and not just out of
  // sight.
  EXPECT_FALSE(gate->activeObs);
}

// Starting from 7, Plus and Apart ignore negative values, and Apart stops at 0, so 50 leaves none.
// Multi by a negative value changes nothing, while by 0 it empties the crowd and plays the wrong
// sound. Divide rounds down: 7 by 2 gives 3, 7 by 3 gives 2 and 7 by 8 gives 0. A divisor of zero
// or less also empties the crowd.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GateArithmetic,
    ::testing::Values(ArithmeticCase{"Plus", 10, 17, "PortRight"}, ArithmeticCase{"Plus", -5, 7, "PortRight"},
                      ArithmeticCase{"Apart", 5, 2, "PortWrong"}, ArithmeticCase{"Apart", 7, 0, "PortWrong"},
                      ArithmeticCase{"Apart", 50, 0, "PortWrong"}, ArithmeticCase{"Apart", -3, 7, "PortWrong"},
                      ArithmeticCase{"Multi", 3, 21, "PortRight"}, ArithmeticCase{"Multi", 1, 7, "PortRight"},
                      ArithmeticCase{"Multi", -2, 7, "PortRight"}, ArithmeticCase{"Multi", 0, 0, "PortWrong"},
                      ArithmeticCase{"Divide", 2, 3, "PortWrong"}, ArithmeticCase{"Divide", 3, 2, "PortWrong"},
                      ArithmeticCase{"Divide", 8, 0, "PortWrong"}, ArithmeticCase{"Divide", 0, 0, "PortWrong"},
                      ArithmeticCase{"Divide", -1, 0, "PortWrong"}),
                         test_support::CaseName());

TEST_F(LevelObjectTest, LabelsShowThePrefixAndTheSignedValueInFrontOfTheGate) {
  struct Case {
    TypePort type;
    int value;
    const char* text;
  };
  Build(json::array());
  // The prefix is put before the value with its own sign, so Plus with -5 reads "+-5". The last
  // case casts 7, which has no prefix, and shows the bare number.
  for (const Case& c : {Case{TypePort::Plus, 10, "+10"}, Case{TypePort::Apart, 5, "-5"}, Case{TypePort::Multi, 2, "X2"},
                        Case{TypePort::Divide, 3, ":3"}, Case{TypePort::Plus, -5, "+-5"},
                        Case{static_cast<TypePort>(7), 4, "4"}}) {
    PortX* gate = BuildGate({c.type, c.value}, {{0, 0, 40}, {}, "gate"});
    Frames(1);
    ASSERT_NE(gate->tex.get(), nullptr);
    EXPECT_EQ(gate->tex->text, c.text);
    // The crowd approaches from lower z, so a small negative offset puts the text on the side it
    // sees.
    EXPECT_EQ(gate->tex->transform().localPosition(), glm::vec3(0.0f, 0.0f, -0.1f));
  }
}

TEST_F(LevelObjectTest, AGateOfAnUnknownKindOnlyVibrates) {
  Sounds();
  DeviceRecorder device;
  Build(json::array());
  GrowTo(5);
  // Built directly rather than from level data, so that a kind outside the named ones can be cast
  // in.
  PortX* gate = BuildGate({static_cast<TypePort>(9), 3}, {{0, 0, 6}, {}, "odd gate"});
  RunUntil(12.0f);
  EXPECT_EQ(Count(), 5);
  // Each recorded entry is the flag passed to the device, where false means long; the braces make
  // a list of exactly one.
  EXPECT_EQ(device.vibrations, std::vector<bool>{false}) << "one long vibration";
  EXPECT_FALSE(Heard("PortRight"));
  EXPECT_FALSE(Heard("PortWrong"));
  // An unknown kind leaves the count alone, but the gate is still used up.
  EXPECT_FALSE(gate->gameObject().activeSelf());
}

TEST_F(LevelObjectTest, EveryGateVibratesLongOnceWhenTaken) {
  DeviceRecorder device;
  Build(json::array({Gate("Plus", 3, 6.0f), Gate("Multi", 2, 14.0f), Gate("Apart", 1, 22.0f)}));
  GrowTo(4);
  RunUntil(28.0f);
  // The gates apply in track order: 4 + 3 is 7, doubled is 14, less 1 is 13. Another order would
  // give a different count.
  EXPECT_EQ(Count(), (4 + 3) * 2 - 1);
  EXPECT_EQ(device.vibrations, std::vector<bool>(3, false)) << "three long vibrations";
}

// --- Pairs ----------------------------------------------------------------------------------

json Pair(float width, float offset) {
  // The two gates are centred a quarter of the width to either side of the offset: width 6 and
  // offset 1.6 give 1.6 - 1.5 = 0.1 and 1.6 + 1.5 = 3.1.
  return {{"kind", "gatePair"},
          {"distance", 6},
          {"offset", offset},
          {"width", width},
          {"portIncre", {{"typePort", "Plus"}, {"value", 10}}},
          {"portDicre", {{"typePort", "Apart"}, {"value", 5}}}};
}

TEST_F(LevelObjectTest, ACrowdThroughTheMiddleOfAPairTakesOnlyOneGate) {
  Build(json::array({Pair(8.0f, 0.0f)}));
  GrowTo(7);
  RunUntil(12.0f);
  Item2Port* pair = Find<Item2Port>();
  ASSERT_NE(pair, nullptr);
  // Which gate is met first isn't fixed, so the test reads it from the one that was hidden and
  // derives the expected count from that.
  const bool tookIncre = !pair->portIncre->gameObject().activeSelf();
  const bool tookDicre = !pair->portDicre->gameObject().activeSelf();
  EXPECT_NE(tookIncre, tookDicre) << "exactly one gate is taken and hidden";
  // Either 7 + 10 or 7 - 5; applying both would give 12.
  EXPECT_EQ(Count(), tookIncre ? 17 : 2);
  EXPECT_FALSE(pair->activeObs);
  EXPECT_FALSE(pair->portIncre->activeObs);
  EXPECT_FALSE(pair->portDicre->activeObs);
}

TEST_F(LevelObjectTest, TheGateNotTakenStaysVisibleButInert) {
  // Gates of 2.8 at offsets 0.1 (portIncre, left) and 3.1: the crowd on the centre line meets
  // only portIncre.
  Build(json::array({Pair(6.0f, 1.6f)}));
  GrowTo(7);
  RunUntil(12.0f);
  Item2Port* pair = Find<Item2Port>();
  EXPECT_EQ(Count(), 17);
  EXPECT_FALSE(pair->portIncre->gameObject().activeSelf());
  EXPECT_TRUE(pair->portDicre->gameObject().activeSelf());

  Man* late = Crowd().allMan.back().get();
  // The contact is made by hand because the crowd has already passed the gate. Only the flag can
  // stop it now, as the gate is still visible.
  Touch(*late, *pair->portDicre);
  EXPECT_EQ(Count(), 17) << "the other gate of a used pair does nothing";
}

TEST_F(LevelObjectTest, TwoMembersEnteringBothGatesOfAPairInOneFrameApplyOnlyTheFirst) {
  Build(json::array({Pair(8.0f, 0.0f)}));
  GrowTo(7);
  Item2Port* pair = Find<Item2Port>();
  Man* a = Crowd().allMan[5].get();
  Man* b = Crowd().allMan[6].get();
  const glm::vec3 incre = pair->portIncre->transform().position();
  const glm::vec3 dicre = pair->portDicre->transform().position();
  // Each member is set on the ground at the centre of a different gate, so both contacts fall
  // within the single frame that follows.
  a->transform().SetPosition({incre.x, 0.0f, incre.z});
  b->transform().SetPosition({dicre.x, 0.0f, dicre.z});
  Frames(1);
  const bool tookIncre = !pair->portIncre->gameObject().activeSelf();
  EXPECT_NE(tookIncre, !pair->portDicre->gameObject().activeSelf());
  EXPECT_EQ(Count(), tookIncre ? 17 : 2);
}

// --- Diamonds -------------------------------------------------------------------------------

TEST_F(LevelObjectTest, ADiamondAddsTenToTheLevelAndTheLabelAndSendsOneCoin) {
  CoinCounterDouble counter("120");
  // These are references into the double, so they show its state after the run and not a copy
  // taken now.
  const std::optional<std::string>& label = counter.label;
  const std::vector<CoinCounterDouble::Flight>& flights = counter.flights;
  engine::LogCapture log;
  CrowedCtrl& crowd = Build(json::array({{{"kind", "diamond"}, {"distance", 6}}}));
  const int before = crowd.diamond;
  GrowTo(7);
  ASSERT_NE(Find<Diamond>(), nullptr);
  RunUntil(12.0f);

  EXPECT_EQ(crowd.diamond, before + 10);
  // The label is read as a number and raised by the same ten: 120 becomes 130.
  EXPECT_EQ(label, "130");
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].flight, CoinFlight::Straight);
  // A single coin flies, although the diamond is worth ten.
  EXPECT_EQ(flights[0].amount, 1);
  EXPECT_EQ(flights[0].cost, 1);
  EXPECT_EQ(flights[0].target, glm::vec3(900, 1800, 0));
  EXPECT_FALSE(flights[0].hasEnd);
  // From the diamond's place on the screen (it is ahead of the crowd, in view).
  EXPECT_GE(flights[0].start.x, 0.0f);
  EXPECT_LE(flights[0].start.x, 1080.0f);
  EXPECT_GE(flights[0].start.y, 0.0f);
  EXPECT_LE(flights[0].start.y, 1920.0f);
  EXPECT_EQ(log.Count("Add Diamond"), 1);
  // Unlike a gate, which is only deactivated, the diamond's object is destroyed.
  EXPECT_EQ(Find<Diamond>(), nullptr) << "the diamond's object is gone";
  EXPECT_EQ(Count(), 7);
}

TEST_F(LevelObjectTest, ALabelThatIsNotANumberIsLeftAsItIsWhileTheDiamondStillCounts) {
  CoinCounterDouble counter("12k");
  const std::optional<std::string>& label = counter.label;
  engine::LogCapture log;
  CrowedCtrl& crowd = Build(json::array({{{"kind", "diamond"}, {"distance", 6}}}));
  RunUntil(12.0f);
  EXPECT_EQ(crowd.diamond, 10);
  // The whole text has to be a number: the leading 12 isn't picked out and turned into 22.
  EXPECT_EQ(label, "12k");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "12k"));
}

// --- Colour gates ---------------------------------------------------------------------------

TEST_F(LevelObjectTest, AColourGateRecoloursTheCrowdsSharedMaterialAndLabel) {
  Sounds();
  CrowedCtrl& crowd = Build(json::array({{{"kind", "colorGate"}, {"distance", 6}, {"color", "vermillion"}}}));
  GrowTo(5);
  ItemChangeColor* gate = Find<ItemChangeColor>();
  const glm::vec4 vermillion = *NamedGameplayColor("vermillion");
  EXPECT_EQ(gate->gameObject().GetComponent<engine::MeshRenderer>()->material->color(), vermillion)
      << "the gate shows the colour it gives";
  // Confirms that the crowd starts in another colour; otherwise the checks after the run would
  // prove nothing.
  EXPECT_NE(crowd.material->color(), vermillion);
  RunUntil(12.0f);
  EXPECT_EQ(crowd.colorCrowned, vermillion);
  EXPECT_EQ(crowd.material->color(), vermillion);
  EXPECT_EQ(crowd.txtAmount->color, vermillion);
  // Members point to the crowd's one material instead of owning copies, so changing its colour
  // once recolours all of them.
  for (const auto& member : crowd.allMan) EXPECT_EQ(member->meshRender->material, crowd.material);
  EXPECT_TRUE(Heard("ChangeColor"));
  EXPECT_FALSE(gate->gameObject().activeSelf());
  EXPECT_EQ(Count(), 5);
}

TEST_F(LevelObjectTest, AfterOneColourGateOfAGroupIsTakenTheOthersDoNothing) {
  CrowedCtrl& crowd = Build(json::array(
      {{{"kind", "colorGates"}, {"distance", 30}, {"colors", {"vermillion", "bluish_green", "yellow"}}}}));
  // The group stands at 30 and no run follows, so the contacts below happen only where Touch makes
  // them, in a chosen order.
  GrowTo(3);
  std::vector<ItemChangeColor*> gates = FindAll<ItemChangeColor>();
  ASSERT_EQ(gates.size(), 3u);
  EXPECT_EQ(Find<ItemPairChangeColor>()->changeColor.size(), 3u);
  // The middle gate goes first, which leaves one unused gate on each side to try. The index relies
  // on the gates being found in the order of the listed colours.
  Touch(*crowd.allMan[0], *gates[1]);
  const glm::vec4 green = *NamedGameplayColor("bluish_green");
  EXPECT_EQ(crowd.colorCrowned, green);
  Touch(*crowd.allMan[1], *gates[0]);
  Touch(*crowd.allMan[2], *gates[2]);
  EXPECT_EQ(crowd.colorCrowned, green);
  EXPECT_TRUE(gates[0]->gameObject().activeSelf()) << "the others stay visible";
  EXPECT_TRUE(gates[2]->gameObject().activeSelf());
  // Taking one gate clears the flag on the whole group; that, and not hiding, makes the remaining
  // ones inert.
  EXPECT_FALSE(gates[0]->activeObs);
  EXPECT_FALSE(gates[2]->activeObs);
}

}  // namespace
}  // namespace level_test
