// Level-file entries of traps.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "level/build/TrapObjects.h"
#include "level/entries/EntryGroups.h"
#include "level/entries/KindRegistration.h"

namespace {

PathMotion ReadMotion(EntryFields& entry, const glm::vec3& spin, bool pathRequired) {
  PathMotion motion;
  if (pathRequired || entry.Has("path")) motion.path = entry.Points("path", 2);
  motion.closed = entry.Boolean("closed", false);
  motion.endOfPathInstruction = entry.EndOfPath("endOfPathInstruction");
  motion.speed = entry.Number("speed", 0.0, 100.0, motion.speed);
  motion.rotation = entry.Vec3("rotation", spin);
  motion.space = entry.SpinSpace("space");
  return motion;
}

SawSettings ReadSaw(EntryFields& entry, const LevelDefinition&) {
  entry.AllowEntryFields({"radius"}, true);
  SawSettings saw;
  saw.motion = ReadMotion(entry, saw.motion.rotation, false);
  saw.radius = entry.Number("radius", 0.2, 3.0, saw.radius);
  saw.typeActiveTrap = entry.ActiveRule();
  return saw;
}

RollBlockSettings ReadRollBlock(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"radius", "length"}, true);
  RollBlockSettings block;
  block.motion = ReadMotion(entry, block.motion.rotation, false);
  block.radius = entry.Number("radius", 0.2, 3.0, block.radius);
  block.length = entry.Number("length", 0.5, level.track.width, std::min(block.length, level.track.width));
  block.typeActiveTrap = entry.ActiveRule();
  return block;
}

SpinnerSettings ReadSpinner(EntryFields& entry, const LevelDefinition&) {
  entry.AllowEntryFields({"length"}, true);
  SpinnerSettings spinner;
  spinner.motion = ReadMotion(entry, spinner.motion.rotation, false);
  spinner.length = entry.Number("length", 0.5, 20.0, spinner.length);
  spinner.typeActiveTrap = entry.ActiveRule();
  return spinner;
}

struct ActiveInDistanceEntry {
  ActiveInDistanceSettings settings;
  float activateAt = 0.0f;
};

ActiveInDistanceEntry ReadActiveInDistance(EntryFields& entry, const LevelDefinition& level) {
  using Look = ActiveInDistanceSettings::Look;
  entry.AllowEntryFields({"activateAt", "delay", "look", "size"}, true);
  ActiveInDistanceEntry read;
  ActiveInDistanceSettings& trap = read.settings;
  const std::string look = entry.Choice("look", {"saw", "rollBlock", "spinner"}, "saw");
  trap.look = look == "rollBlock" ? Look::RollBlock : look == "spinner" ? Look::Spinner : Look::Saw;
  const glm::vec3 spin = trap.look == Look::Saw         ? SawSettings{}.motion.rotation
                         : trap.look == Look::RollBlock ? RollBlockSettings{}.motion.rotation
                                                        : SpinnerSettings{}.motion.rotation;
  const float size = trap.look == Look::Saw         ? SawSettings{}.radius
                     : trap.look == Look::RollBlock ? RollBlockSettings{}.radius
                                                    : SpinnerSettings{}.length;
  trap.motion = ReadMotion(entry, spin, true);
  trap.size = entry.Number("size", 0.2, 20.0, size);
  trap.delay = entry.Number("delay", 0.0, 60.0, 0.0f);
  read.activateAt = entry.Number("activateAt", 0.0, level.track.length);
  trap.typeActiveTrap = entry.ActiveRule();
  return read;
}

HammerSettings ReadHammer(EntryFields& entry, const LevelDefinition&) {
  entry.AllowEntryFields({"height", "amplitude", "period", "phase"});
  HammerSettings hammer;
  hammer.height = entry.Number("height", 1.5, 10.0, hammer.height);
  hammer.amplitude = entry.Number("amplitude", 0.0, 85.0, hammer.amplitude);
  hammer.period = entry.Number("period", 0.2, 20.0, hammer.period);
  hammer.phase = entry.Number("phase", 0.0, 1.0, hammer.phase);
  hammer.typeActiveTrap = entry.ActiveRule();
  return hammer;
}

KnifeSettings ReadKnife(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"delay", "period", "width"});
  KnifeSettings knife;
  knife.delay = entry.Number("delay", 0.0, 60.0, knife.delay);
  knife.period = entry.Number("period", 0.2, 20.0, knife.period);
  knife.width = entry.Number("width", 0.3, level.track.width, std::min(knife.width, level.track.width));
  knife.typeActiveTrap = entry.ActiveRule();
  return knife;
}

ThornsSettings ReadThorns(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"width", "depth"});
  ThornsSettings thorns;
  thorns.width = entry.Number("width", 0.3, level.track.width, std::min(thorns.width, level.track.width));
  thorns.depth = entry.Number("depth", 0.3, 20.0, thorns.depth);
  thorns.typeActiveTrap = entry.ActiveRule();
  return thorns;
}

ThornSettings ReadThorn(EntryFields& entry, const LevelDefinition&) {
  entry.AllowEntryFields({"radius", "height"});
  ThornSettings thorn;
  thorn.radius = entry.Number("radius", 0.05, 2.0, thorn.radius);
  thorn.height = entry.Number("height", 0.1, 3.0, thorn.height);
  thorn.typeActiveTrap = entry.ActiveRule();
  return thorn;
}

HoleSettings ReadHole(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"radius"});
  HoleSettings hole;
  hole.radius = entry.Number("radius", 0.2, level.track.width, std::min(hole.radius, level.track.width));
  hole.typeActiveTrap = entry.ActiveRule();
  return hole;
}

SortManSettings ReadSortMan(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"width"});
  SortManSettings sorter;
  sorter.width = entry.Number("width", 0.5, level.track.width * 2.0, level.track.width);
  sorter.typeActiveTrap = entry.ActiveRule();
  return sorter;
}

// Most kinds build from their settings and pose alone.
template <class Settings, class Made>
auto Plain(Made (*make)(const Settings&, const Pose&)) {
  return [make](const Settings& settings, const Pose& pose, const LevelBuildContext&) { make(settings, pose); };
}

}  // namespace

void RegisterTrapEntries() {
  RegisterKind("saw", ReadSaw, Plain(BuildSaw));
  RegisterKind("rollBlock", ReadRollBlock, Plain(BuildRollBlock));
  RegisterKind("spinner", ReadSpinner, Plain(BuildSpinner));
  RegisterKind("activeInDistance", ReadActiveInDistance,
               [](const ActiveInDistanceEntry& entry, const Pose& pose, const LevelBuildContext& context) {
                 ActiveInDistanceSettings settings = entry.settings;
                 settings.mark = context.TrackPoint(entry.activateAt, 0.0f);
                 BuildActiveInDistance(settings, pose);
               });
  RegisterKind("hammer", ReadHammer, Plain(BuildHammer));
  RegisterKind("knife", ReadKnife, Plain(BuildKnife));
  RegisterKind("thorns", ReadThorns, Plain(BuildThorns));
  RegisterKind("thorn", ReadThorn, Plain(BuildThorn));
  RegisterKind("hole", ReadHole, Plain(BuildHole));
  RegisterKind("sortMan", ReadSortMan, Plain(BuildSortMan));
}
