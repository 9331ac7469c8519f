// Level-file entries of gates, gate pairs, diamonds and colour gates.
#include <algorithm>

#include "flow/content/Tuning.h"
#include "level/build/GateObjects.h"
#include "level/entries/EntryGroups.h"
#include "level/entries/KindRegistration.h"

namespace {

GateSettings ReadArithmetic(EntryFields entry) {
  GateSettings gate;
  const std::string type = entry.Choice("typePort", {"Plus", "Apart", "Multi", "Divide"});
  gate.typePort = type == "Apart" ? TypePort::Apart : type == "Multi" ? TypePort::Multi
                  : type == "Divide" ? TypePort::Divide : TypePort::Plus;
  // Multiplying and dividing take small operands: X100 is already a hundredfold crowd.
  const bool scales = gate.typePort == TypePort::Multi || gate.typePort == TypePort::Divide;
  const int limit = scales ? 100 : 10000;
  gate.value = entry.Integer("value", -limit, limit);
  return gate;
}

float Width(EntryFields& entry, const LevelDefinition& level, float fallback) {
  const float track = level.track.width;
  return entry.Number("width", 0.5, track, std::min(fallback, track));
}

GateSettings ReadGate(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"typePort", "value", "width"});
  GateSettings gate = ReadArithmetic(entry);
  gate.width = Width(entry, level, Tuning::Get().gate.loneWidth);
  gate.typeActiveTrap = entry.ActiveRule();
  return gate;
}

GatePairSettings ReadGatePair(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"portIncre", "portDicre", "increSide", "width"});
  GatePairSettings pair;
  for (const char* side : {"portIncre", "portDicre"}) {
    if (!entry.Has(side)) entry.Fail(side, "is missing (an object with typePort and value)");
    EntryFields gate = entry.Nested(side);
    gate.AllowOnly({"typePort", "value"});
    (side == std::string("portIncre") ? pair.portIncre : pair.portDicre) = ReadArithmetic(gate);
  }
  pair.increOnLeft = entry.Choice("increSide", {"left", "right"}, "left") == "left";
  pair.width = Width(entry, level, level.track.width);
  pair.typeActiveTrap = entry.ActiveRule();
  pair.portIncre.typeActiveTrap = pair.portDicre.typeActiveTrap = pair.typeActiveTrap;
  return pair;
}

DiamondSettings ReadDiamond(EntryFields& entry, const LevelDefinition&) {
  entry.AllowEntryFields({"height"});
  DiamondSettings diamond;
  diamond.height = entry.Number("height", 0.0, 5.0, diamond.height);
  diamond.typeActiveTrap = entry.ActiveRule();
  return diamond;
}

ColorGateSettings ReadColorGate(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"color", "width"});
  ColorGateSettings gate;
  gate.color = entry.Colour("color");
  gate.width = Width(entry, level, Tuning::Get().gate.loneWidth);
  gate.typeActiveTrap = entry.ActiveRule();
  return gate;
}

ColorGateGroupSettings ReadColorGates(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"colors", "width"});
  ColorGateGroupSettings group;
  group.colors = entry.Colours("colors", 2, 4);
  group.width = Width(entry, level, level.track.width);
  group.typeActiveTrap = entry.ActiveRule();
  return group;
}

}  // namespace

void RegisterGateEntries() {
  RegisterKind("gate", ReadGate, [](const GateSettings& s, const Pose& p, const LevelBuildContext&) { BuildGate(s, p); });
  RegisterKind("gatePair", ReadGatePair,
               [](const GatePairSettings& s, const Pose& p, const LevelBuildContext&) { BuildGatePair(s, p); });
  RegisterKind("diamond", ReadDiamond,
               [](const DiamondSettings& s, const Pose& p, const LevelBuildContext&) { BuildDiamond(s, p); });
  RegisterKind("colorGate", ReadColorGate,
               [](const ColorGateSettings& s, const Pose& p, const LevelBuildContext&) { BuildColorGate(s, p); });
  RegisterKind("colorGates", ReadColorGates,
               [](const ColorGateGroupSettings& s, const Pose& p, const LevelBuildContext&) { BuildColorGateGroup(s, p); });
}
