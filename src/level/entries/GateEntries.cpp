// Level-file entries of gates, gate pairs, diamonds and colour gates: each kind's schema and
// builder.
#include <algorithm>
#include <utility>
#include <vector>

#include "flow/content/Tuning.h"
#include "level/build/GateObjects.h"
#include "level/entries/EntryGroups.h"
#include "level/entries/KindRegistration.h"

namespace {

// The strings are the exact spellings the level file accepts. Each must be listed once, because
// the reader copies the value of the entry whose text equals the chosen name.
const std::vector<std::pair<const char*, TypePort>> kTypes{
    {"Plus", TypePort::Plus}, {"Apart", TypePort::Apart}, {"Multi", TypePort::Multi}, {"Divide", TypePort::Divide}};
// The bool goes straight into `increOnLeft`, so "left" puts `portIncre` on the left and
// `portDicre` on the right.
const std::vector<std::pair<const char*, bool>> kSides{{"left", true}, {"right", false}};

// A lone gate is as wide as the tuning says, never wider than the track.
float LoneGateWidth(const LevelDefinition& level) { return std::min(Tuning::Get().gate.loneWidth, level.track.width); }

// What a gate does to the crowd. Multiplying and dividing take small operands: X100 is already a
// hundredfold crowd.
const auto kArithmetic = [](auto& v, GateSettings& s) {
  // The operation has to be visited before `value`, because the reader stores it in `s.typePort`
  // and the range below is worked out from that. The visitors that collect names and text leave
  // `typePort` at its starting value, so the README range is the one for that operation; the
  // meaning given to `value` spells out the narrower one.
  v.RequiredChoice("typePort", "`Plus` (+), `Apart` (−), `Multi` (×), `Divide` (÷, truncating)", kTypes, s.typePort);
  const bool scales = s.typePort == TypePort::Multi || s.typePort == TypePort::Divide;
  // An entry with "Multi" and 150 is out of range (−100..100), while "Plus" with 150 lies within
  // −10000..10000.
  const int limit = scales ? 100 : 10000;
  v.RequiredInteger("value", "`Multi` and `Divide` take −100..100 only", -limit, limit, s.value);
};

const auto kGate = [](auto& v, GateSettings& s) {
  kArithmetic(v, s);
  // An absent width comes from LoneGateWidth, so on a track narrower than the tuned width the gate
  // shrinks to the track. A width written in the file is not shrunk: above the track's width it is
  // an error.
  v.FromLevel("width", "", 0.5, Limit::TrackWidth(), s.width, LoneGateWidth, "`gate.loneWidth` (tuning)");
  v.ActiveRule(s.typeActiveTrap);
};

const auto kGatePair = [](auto& v, GatePairSettings& s) {
  // Both objects must be present, and each may hold only `typePort` and `value`. That is why the
  // arithmetic is a schema of its own: a width or an active rule inside one gate is rejected, as
  // these belong to the pair.
  v.Nested("portIncre", "the gate that adds", s.portIncre, kArithmetic);
  v.Nested("portDicre", "the gate that takes", s.portDicre, kArithmetic);
  v.Choice("increSide", "where `portIncre` stands", kSides, s.increOnLeft);
  v.TrackWide("width", "of both gates", 0.5, Limit::TrackWidth(), s.width);
  v.ActiveRule(s.typeActiveTrap);
  // The gates cannot state a rule themselves, so they take the pair's. This must stay after
  // ActiveRule, or they would get the settings' starting value instead of what the entry says.
  s.portIncre.typeActiveTrap = s.portDicre.typeActiveTrap = s.typeActiveTrap;
};

const auto kDiamond = [](auto& v, DiamondSettings& s) {
  v.Number("height", "", 0.0, 5.0, s.height);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kColorGate = [](auto& v, ColorGateSettings& s) {
  v.RequiredColour("color", "", s.color);
  v.FromLevel("width", "", 0.5, Limit::TrackWidth(), s.width, LoneGateWidth, "`gate.loneWidth` (tuning)");
  v.ActiveRule(s.typeActiveTrap);
};

const auto kColorGates = [](auto& v, ColorGateGroupSettings& s) {
  // The list is required and has no default; fewer than 2 or more than 4 colours is an error.
  // Unlike a single colour gate, an absent width here means the whole track.
  v.Colours("colors", "left to right", 2, 4, s.colors);
  v.TrackWide("width", "", 0.5, Limit::TrackWidth(), s.width);
  v.ActiveRule(s.typeActiveTrap);
};

template <class Settings, class Made>
auto Plain(Made (*make)(const Settings&, const Pose&)) {
  // Fits a two-argument builder to the three-argument form RegisterKind calls. The context is
  // dropped and so is whatever `make` returns; the function pointer is captured by value, so the
  // registry can keep the lambda.
  return [make](const Settings& settings, const Pose& pose, const LevelBuildContext&) { make(settings, pose); };
}

constexpr const char* kGates = "gates";

}  // namespace

// Each call adds a README row as well as a reader and a builder, and the rows keep the order of
// these calls. A kind's string is its key in the registries, so changing one makes level files
// that use the old name fail.
void RegisterGateEntries() {
  RegisterSchemaKind<GateSettings>(kGates, "gate", "one arithmetic gate", kGate,
                                   [](const GateSettings& s, const Pose& p, const LevelBuildContext&) { BuildGate(s, p); });
  RegisterSchemaKind<GatePairSettings>(
      kGates, "gatePair", "two gates side by side, each half the pair's width; taking one makes the other inert",
      kGatePair, Plain(BuildGatePair));
  RegisterSchemaKind<DiamondSettings>(kGates, "diamond",
                                      "pays `gate.diamondValue` (tuning) coins at the level's end when collected",
                                      kDiamond, Plain(BuildDiamond));
  RegisterSchemaKind<ColorGateSettings>(
      kGates, "colorGate", "one gate that gives the crowd its colour", kColorGate,
      [](const ColorGateSettings& s, const Pose& p, const LevelBuildContext&) { BuildColorGate(s, p); });
  RegisterSchemaKind<ColorGateGroupSettings>(
      kGates, "colorGates", "2 to 4 colour gates across the track; once one is taken the others are inert",
      kColorGates, Plain(BuildColorGateGroup));
}
