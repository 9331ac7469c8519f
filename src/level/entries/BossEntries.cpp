#include "level/entries/BossEntries.h"

#include <algorithm>

#include "level/bosses/BossObjects.h"
#include "level/entries/KindRegistration.h"
#include "level/looks/LevelPalette.h"

namespace {

constexpr int kMostHealth = 10000;

glm::vec4 BossColour(EntryFields& entry) {
  if (entry.Has("colorBoss")) return entry.Colour("colorBoss");
  return NamedGameplayColor("reddish_purple").value_or(BossSettings{}.colorBoss);
}

TypeActiveTrap EveryMemberByDefault(EntryFields& entry) {
  return entry.Has("typeActiveTrap") ? entry.ActiveRule() : TypeActiveTrap::AllawaysActive;
}

BossSettings ReadBoss(EntryFields& entry, const LevelDefinition&) {
  entry.AllowEntryFields({"health", "colorBoss", "radiuDistance"});
  BossSettings boss;
  boss.health = entry.Integer("health", 0, kMostHealth, boss.health);
  boss.colorBoss = BossColour(entry);
  boss.radiuDistance = entry.Number("radiuDistance", 0.0, 100.0, boss.radiuDistance);
  boss.typeActiveTrap = EveryMemberByDefault(entry);
  return boss;
}

FinalBossSettings ReadFinalBoss(EntryFields& entry, const LevelDefinition&) {
  entry.AllowOnly({"kind", "distance", "offset", "health", "colorBoss", "radiuDistance", "cameraPoint"});
  FinalBossSettings boss;
  boss.health = entry.Integer("health", 0, kMostHealth, boss.health);
  boss.colorBoss = BossColour(entry);
  boss.radiuDistance = entry.Number("radiuDistance", 0.0, 100.0, boss.radiuDistance);
  boss.cameraPoint = entry.Vec3("cameraPoint", boss.cameraPoint);
  for (int axis = 0; axis < 3; ++axis)
    if (boss.cameraPoint[axis] < -50.0f || boss.cameraPoint[axis] > 50.0f) {
      entry.Fail("cameraPoint", "has a coordinate outside -50..50");
      break;
    }
  return boss;
}

StairSettings ReadStairs(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowEntryFields({"yHeight", "duration", "width", "depth", "steps"});
  StairSettings stairs;
  stairs.yHeight = entry.Number("yHeight", 0.0, 20.0, stairs.yHeight);
  stairs.duration = entry.Number("duration", 0.1, 10.0, stairs.duration);
  const float track = std::max(level.track.width, 0.5f);
  stairs.width = entry.Number("width", 0.5, track, track);
  stairs.depth = entry.Number("depth", 0.5, 20.0, stairs.depth);
  stairs.steps = entry.Integer("steps", 1, 10, stairs.steps);
  stairs.typeActiveTrap = EveryMemberByDefault(entry);
  return stairs;
}

}  // namespace

void RegisterBossEntries() {
  RegisterKind("boss", ReadBoss, [](const BossSettings& s, const Pose& p, const LevelBuildContext&) { BuildBoss(s, p); });
  RegisterKind("finalBoss", ReadFinalBoss,
               [](const FinalBossSettings& s, const Pose& p, const LevelBuildContext&) { BuildFinalBoss(s, p); });
  RegisterKind("stairs", ReadStairs,
               [](const StairSettings& s, const Pose& p, const LevelBuildContext&) { BuildStairs(s, p); });
}
