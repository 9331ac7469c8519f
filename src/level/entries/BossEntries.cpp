// Level-file entries of the bosses and the stairs: each kind's schema and builder.
#include "level/entries/BossEntries.h"

#include <algorithm>

#include "level/bosses/BossObjects.h"
#include "level/entries/KindRegistration.h"
#include "level/looks/LevelPalette.h"

namespace {

constexpr int kMostHealth = 10000;

// A function, so the colour list is consulted when a schema needs the default, not during static
// initialisation. If the name is not found, the colour of a default BossSettings stands in.
glm::vec4 BossColour() { return NamedGameplayColor("reddish_purple").value_or(BossSettings{}.colorBoss); }
float StairsWidth(const LevelDefinition& level) { return std::max(level.track.width, 0.5f); }

// Generic in `v` so that one description serves both reading and documenting: a reader overwrites
// the members of `s`, a text writer prints them. The values `s` holds on entry are the defaults,
// so it must arrive freshly constructed.
const auto kBoss = [](auto& v, BossSettings& s) {
  v.Integer("health", "", 0, kMostHealth, s.health);
  v.Colour("colorBoss", "", s.colorBoss, BossColour, "`reddish_purple`");
  v.Number("radiuDistance", "the crowd charges at twice this distance from the boss", 0.0, 100.0, s.radiuDistance);
  v.ActiveRule(s.typeActiveTrap);
};

// Unlike the other two kinds here, this one declares no active rule.
const auto kFinalBoss = [](auto& v, FinalBossSettings& s) {
  v.Integer("health", "the giant must be formed from more members", 0, kMostHealth, s.health);
  v.Colour("colorBoss", "", s.colorBoss, BossColour, "`reddish_purple`");
  v.Number("radiuDistance", "how close the crowd's front comes before it merges", 0.0, 100.0, s.radiuDistance);
  v.Vec3Within("cameraPoint", "where the camera watches the fight from, relative to the boss", -50.0f, 50.0f,
               s.cameraPoint);
};

const auto kStairs = [](auto& v, StairSettings& s) {
  v.Number("yHeight", "members jump between yHeight - 0.5 and yHeight + 1.8", 0.0, 20.0, s.yHeight);
  v.Number("duration", "seconds of the jump", 0.1, 10.0, s.duration);
  v.FromLevel("width", "", 0.5, Limit::WideTrack(), s.width, StairsWidth, "the track width");
  v.Number("depth", "", 0.5, 20.0, s.depth);
  v.Integer("steps", "", 1, 10, s.steps);
  v.ActiveRule(s.typeActiveTrap);
};

// Adapts a builder of two arguments to the three that registration passes; the level context and
// the builder's result are dropped.
template <class Settings, class Made>
auto Plain(Made (*make)(const Settings&, const Pose&)) {
  return [make](const Settings& settings, const Pose& pose, const LevelBuildContext&) { make(settings, pose); };
}

constexpr const char* kBosses = "bosses";

}  // namespace

void RegisterBossEntries() {
  RegisterSchemaKind<BossSettings>(
      kBosses, "boss",
      "a mid-level boss: every member that reaches it costs one health and dies (or, in the boss's colour, adds a member)",
      kBoss, Plain(BuildBoss));
  RegisterSchemaKind<FinalBossSettings>(
      kBosses, "finalBoss",
      "the boss at the end: the crowd becomes one giant of its members, which must have more than `health`", kFinalBoss,
      Plain(BuildFinalBoss));
  RegisterSchemaKind<StairSettings>(kBosses, "stairs", "steps that make every member jump", kStairs, Plain(BuildStairs));
}
