#include "level/entries/EnemyEntries.h"

#include <algorithm>
#include <string>

#include "crowd/encounters/CrowdEncounters.h"
#include "level/enemies/EnemyObjects.h"
#include "level/entries/KindRegistration.h"
#include "level/looks/LevelPalette.h"

namespace {

glm::vec4 OptionalColour(EntryFields& entry, const char* name, const glm::vec4& fallback) {
  return entry.Has(name) ? entry.Colour(name) : fallback;
}

float RingSpacing(EntryFields& entry, const LevelDefinition& level) {
  return entry.Number("cRadius", 0.05, 5.0, std::clamp(level.crowd.cRadius, 0.05f, 5.0f));
}

int SlotsPerRing(EntryFields& entry, const LevelDefinition& level) {
  return entry.Integer("cAmountPerCircleMan", 1, 100, std::clamp(level.crowd.cAmountPerCircleMan, 1, 100));
}

EnemyCrowdSettings ReadEnemyCrowd(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowOnly({"kind", "distance", "offset", "amountEnemy", "typeCrowed", "colorCrowned", "radiuDistance",
                   "cRadius", "cAmountPerCircleMan", "speed"});
  EnemyCrowdSettings crowd;
  crowd.amountEnemy = entry.Integer("amountEnemy", 0, 1000);
  const std::string meeting = entry.Choice("typeCrowed", {"Crowed", "Single"}, "Crowed");
  crowd.typeCrowed = meeting == "Single" ? TypeCrowedMan::Single : TypeCrowedMan::Crowed;
  crowd.colorCrowned = OptionalColour(entry, "colorCrowned", LevelPalette::Get().bad);
  crowd.radiuDistance = entry.Number("radiuDistance", 0.0, 100.0, crowd.radiuDistance);
  crowd.cRadius = RingSpacing(entry, level);
  crowd.cAmountPerCircleMan = SlotsPerRing(entry, level);
  crowd.speed = entry.Number("speed", 0.5, 50.0, crowd.speed);
  return crowd;
}

SingleManSettings ReadSingleMan(EntryFields& entry, const LevelDefinition&) {
  entry.AllowOnly({"kind", "distance", "offset", "colorMan"});
  SingleManSettings single;
  single.colorMan = OptionalColour(entry, "colorMan", LevelPalette::Get().bad);
  return single;
}

ChaserSettings ReadChaser(EntryFields& entry, const LevelDefinition&) {
  entry.AllowOnly({"kind", "distance", "offset", "radius", "color"});
  ChaserSettings chaser;
  chaser.radius = entry.Number("radius", 0.0, 100.0, chaser.radius);
  chaser.color = OptionalColour(entry, "color", LevelPalette::Get().bad);
  return chaser;
}

NeutralCrowdSettings ReadNeutralCrowd(EntryFields& entry, const LevelDefinition& level) {
  entry.AllowOnly({"kind", "distance", "offset", "amountEnemy", "colorCrowned", "cRadius", "cAmountPerCircleMan",
                   "manAdsGap", "manAdsWidth"});
  NeutralCrowdSettings crowd;
  crowd.amountEnemy = entry.Integer("amountEnemy", 0, 1000, crowd.amountEnemy);
  crowd.colorCrowned = OptionalColour(entry, "colorCrowned", crowd.colorCrowned);
  crowd.cRadius = RingSpacing(entry, level);
  crowd.cAmountPerCircleMan = SlotsPerRing(entry, level);
  crowd.manAdsGap = entry.Number("manAdsGap", 0.0, 50.0, crowd.manAdsGap);
  const float track = std::max(level.track.width, 0.5f);
  crowd.manAdsWidth = entry.Number("manAdsWidth", 0.5, track, std::clamp(crowd.manAdsWidth, 0.5f, track));
  return crowd;
}

struct NoFields {};

NoFields ReadDiamondMachine(EntryFields& entry, const LevelDefinition&) {
  entry.AllowOnly({"kind", "distance", "offset"});
  return {};
}

}  // namespace

void RegisterEnemyEntries() {
  RegisterKind("enemyCrowd", ReadEnemyCrowd,
               [](const EnemyCrowdSettings& s, const Pose& p, const LevelBuildContext& c) {
                 EnsureGamePlayCtrl(c.crowd);
                 BuildEnemyCrowd(s, p);
               });
  RegisterKind("singleMan", ReadSingleMan, [](const SingleManSettings& s, const Pose& p, const LevelBuildContext& c) {
    EnsureGamePlayCtrl(c.crowd);
    BuildSingleMan(s, p);
  });
  RegisterKind("chaser", ReadChaser, [](const ChaserSettings& s, const Pose& p, const LevelBuildContext& c) {
    EnsureGamePlayCtrl(c.crowd);
    BuildChaser(s, p);
  });
  RegisterKind("neutralCrowd", ReadNeutralCrowd,
               [](const NeutralCrowdSettings& s, const Pose& p, const LevelBuildContext& c) {
                 EnsureGamePlayCtrl(c.crowd);
                 BuildNeutralCrowd(s, p);
               });
  RegisterKind("diamondMachine", ReadDiamondMachine, [](const NoFields&, const Pose& p, const LevelBuildContext& c) {
    EnsureGamePlayCtrl(c.crowd);
    BuildDiamondMachine(p);
  });
}
