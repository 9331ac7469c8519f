// Level-file entries of enemy crowds, lone figures, chasers, the neutral crowd and the diamond
// machine: each kind's schema and builder.
#include "level/entries/EnemyEntries.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "crowd/encounters/CrowdEncounters.h"
#include "level/enemies/EnemyObjects.h"
#include "level/entries/KindRegistration.h"
#include "level/looks/LevelPalette.h"

namespace {

// Read from the palette at each call, so the default follows the palette's current `bad` colour.
glm::vec4 EnemyColour() { return LevelPalette::Get().bad; }
// A crowd's rings are spaced and filled as the level crowd's unless the entry says otherwise.
float LevelRingSpacing(const LevelDefinition& level) { return std::clamp(level.crowd.cRadius, 0.05f, 5.0f); }
// Clamped to the same 1..100 that the field accepts, so an inherited default cannot fall outside
// it: a level value of 0 gives 1, and 150 gives 100.
int LevelSlotsPerRing(const LevelDefinition& level) { return std::clamp(level.crowd.cAmountPerCircleMan, 1, 100); }

// Pairs each spelling used in level files with its enum value. Renaming a string here makes
// existing files that use it unreadable, while the enum can be renamed freely.
const std::vector<std::pair<const char*, TypeCrowedMan>> kMeetings{{"Crowed", TypeCrowedMan::Crowed},
                                                                     {"Single", TypeCrowedMan::Single}};

// The order of the calls is the order in which the fields are documented. Members that are not
// required keep the value from EnemyCrowdSettings when the entry leaves them out, so changing a
// default there changes what existing level files mean.
const auto kEnemyCrowd = [](auto& v, EnemyCrowdSettings& s) {
  v.RequiredInteger("amountEnemy", "members; 0 still stands one man", 0, 1000, s.amountEnemy);
  v.Choice("typeCrowed", "`Crowed`: meets the crowd as one body; `Single`: its members run at the crowd one by one",
           kMeetings, s.typeCrowed);
  v.Colour("colorCrowned", "", s.colorCrowned, EnemyColour, "`vermillion`");
  v.Number("radiuDistance", "how near the crowd's front must come", 0.0, 100.0, s.radiuDistance);
  v.FromLevel("cRadius", "ring spacing", 0.05, 5.0, s.cRadius, LevelRingSpacing, "the level crowd's");
  v.FromLevel("cAmountPerCircleMan", "slots added per ring", 1, 100, s.cAmountPerCircleMan, LevelSlotsPerRing,
              "the level crowd's");
  v.Number("speed", "members' walking speed in fights and chases", 0.5, 50.0, s.speed);
};

// The single field is the colour, which decides between joining the crowd and costing it a member.
const auto kSingleMan = [](auto& v, SingleManSettings& s) {
  v.Colour("colorMan", "", s.colorMan, EnemyColour, "`vermillion`");
};

// `color` affects the look alone, so a chaser in the crowd's own colour still takes a member.
const auto kChaser = [](auto& v, ChaserSettings& s) {
  v.Number("radius", "distance to the crowd at which it dashes", 0.0, 100.0, s.radius);
  v.Colour("color", "its look only", s.color, EnemyColour, "`vermillion`");
};

// The ring fields share their limits and level defaults with `enemyCrowd`; a change to one schema
// should be made in the other too if the two are to stay alike.
const auto kNeutralCrowd = [](auto& v, NeutralCrowdSettings& s) {
  v.Integer("amountEnemy", "sizes its rings", 0, 1000, s.amountEnemy);
  // Passes no function for the default, unlike the other colours here, so the words "neutral grey"
  // must be kept in step with NeutralCrowdSettings by hand.
  v.Colour("colorCrowned", "", s.colorCrowned, nullptr, "neutral grey");
  v.FromLevel("cRadius", "ring spacing", 0.05, 5.0, s.cRadius, LevelRingSpacing, "the level crowd's");
  v.FromLevel("cAmountPerCircleMan", "slots added per ring", 1, 100, s.cAmountPerCircleMan, LevelSlotsPerRing,
              "the level crowd's");
  v.Number("manAdsGap", "how far before the crowd its video offer stands", 0.0, 50.0, s.manAdsGap);
  v.Number("manAdsWidth", "of the offer", 0.5, Limit::WideTrack(), s.manAdsWidth);
};

// Stands in as the settings type of a kind without fields, because registration is written in
// terms of a settings type.
struct NoFields {};

// Declares nothing, so the documentation shows a dash in the fields column.
const auto kDiamondMachine = [](auto&, NoFields&) {};

// Every enemy kind plays against the level's gameplay settings object.
template <class Settings, class Make>
auto WithGamePlay(Make make) {
  // `make` is captured by value because the returned builder outlives this call. `Settings` cannot
  // be deduced from the argument and has to be named by the caller.
  return [make](const Settings& settings, const Pose& pose, const LevelBuildContext& context) {
    // Runs before the builder, so that the settings object is in place by the time the enemy is
    // made.
    EnsureGamePlayCtrl(context.crowd);
    make(settings, pose);
  };
}

constexpr const char* kEnemies = "enemies";

}  // namespace

// The order here is the order of the rows in the documentation table. Registering a kind again
// replaces its row where it stands and does not move it to the end.
void RegisterEnemyEntries() {
  RegisterSchemaKind<EnemyCrowdSettings>(kEnemies, "enemyCrowd",
                                         "a crowd that joins (same colour) or fights member for member", kEnemyCrowd,
                                         WithGamePlay<EnemyCrowdSettings>(BuildEnemyCrowd));
  RegisterSchemaKind<SingleManSettings>(kEnemies, "singleMan",
                                        "one figure: joins when of the crowd's colour, otherwise costs one member",
                                        kSingleMan, WithGamePlay<SingleManSettings>(BuildSingleMan));
  RegisterSchemaKind<ChaserSettings>(kEnemies, "chaser",
                                     "a figure that runs at a member once the crowd is within `radius` and takes it",
                                     kChaser, WithGamePlay<ChaserSettings>(BuildChaser));
  RegisterSchemaKind<NeutralCrowdSettings>(
      kEnemies, "neutralCrowd",
      "a grey crowd of `adCrowd.fewestMembers` to `adCrowd.mostMembers` (tuning) that joins after a rewarded video, "
      "offered by a line `manAdsGap` in front of it; present only when a video can be shown. Its members fight a "
      "crowd that runs into them",
      kNeutralCrowd, WithGamePlay<NeutralCrowdSettings>(BuildNeutralCrowd));
  RegisterSchemaKind<NoFields>(kEnemies, "diamondMachine",
                               "a machine that pays `adMachine.fewestDiamonds` to `adMachine.mostDiamonds` diamonds "
                               "(tuning) after a rewarded video; present only when one can be shown",
                               kDiamondMachine, [](const NoFields&, const Pose& pose, const LevelBuildContext& context) {
                                 // Repeats the step of WithGamePlay by hand, since
                                 // BuildDiamondMachine takes a pose and no settings.
                                 EnsureGamePlayCtrl(context.crowd);
                                 BuildDiamondMachine(pose);
                               });
}
