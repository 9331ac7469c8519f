// Level-file entries of traps: each kind's schema (its fields, ranges and defaults) and builder.
#include <string>
#include <utility>
#include <vector>

#include "level/build/TrapObjects.h"
#include "level/entries/EntryGroups.h"
#include "level/entries/KindRegistration.h"

namespace {

using Look = ActiveInDistanceSettings::Look;

// Only these three looks are accepted. A new one also needs a branch in SpinOf and SizeOf, where
// anything but a saw or a roll block is treated as a spinner.
const std::vector<std::pair<const char*, Look>> kLooks{
    {"saw", Look::Saw}, {"rollBlock", Look::RollBlock}, {"spinner", Look::Spinner}};

// An activeInDistance trap spins and measures as the trap it looks like.
glm::vec3 SpinOf(Look look) {
  // The values are taken from freshly made settings, so a change to a trap's default spin carries
  // over to the trap that looks like it.
  return look == Look::Saw ? SawSettings{}.motion.rotation
         : look == Look::RollBlock ? RollBlockSettings{}.motion.rotation
                                   : SpinnerSettings{}.motion.rotation;
}
// One number with two meanings: a radius for the saw and the log, a length for the bar.
float SizeOf(Look look) {
  return look == Look::Saw ? SawSettings{}.radius : look == Look::RollBlock ? RollBlockSettings{}.radius : SpinnerSettings{}.length;
}

// Keeps the mark as a track distance until the object is built. The settings want a point in the
// scene, which takes the build context, and the reader does not have one.
struct ActiveInDistanceEntry {
  ActiveInDistanceSettings settings;
  float activateAt = 0.0f;
};

const auto kSaw = [](auto& v, SawSettings& s) {
  // The path is optional here; a saw without one stays where it is placed.
  v.Path(s.motion, false);
  v.Number("radius", "", 0.2, 3.0, s.radius);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kRollBlock = [](auto& v, RollBlockSettings& s) {
  v.Path(s.motion, false);
  v.Number("radius", "", 0.2, 3.0, s.radius);
  // When absent, the default length is cut to the track: a default of 4 would become 3 on a track
  // 3 wide. A 4 written in the file is an error there.
  v.Number("length", "", 0.5, Limit::TrackWidth(), s.length);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kSpinner = [](auto& v, SpinnerSettings& s) {
  v.Path(s.motion, false);
  // The bound is a plain number, so a bar may be longer than the track is wide and its default is
  // not cut to fit.
  v.Number("length", "", 0.5, 20.0, s.length);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kActiveInDistance = [](auto& v, ActiveInDistanceEntry& e) {
  ActiveInDistanceSettings& s = e.settings;
  // `look` comes first because the spin and the size below are chosen by it. An absent `look`
  // keeps the settings' own.
  v.Choice("look", "", kLooks, s.look);
  s.motion.rotation = SpinOf(s.look);
  // Set before `size` is visited, so it serves as that field's default. An entry with "spinner"
  // and no size gets the spinner's length, while a written size replaces it; set afterwards, this
  // line would overwrite the file's value.
  s.size = SizeOf(s.look);
  // Here the path is required, as the trap waits at its start.
  v.Path(s.motion, true);
  // One range covers all three looks: 0.2 is the smallest radius the saw and log kinds allow, 20
  // the longest bar.
  v.Number("size", "saw or log radius, bar length", 0.2, 20.0, s.size);
  v.Number("delay", "seconds after the mark", 0.0, 60.0, s.delay);
  // There is no default, and the mark must lie on the track: on a track 100 long, 120 is an error.
  v.Required("activateAt", "the track distance of the mark", 0.0, Limit::TrackLength(), e.activateAt);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kHammer = [](auto& v, HammerSettings& s) {
  v.Number("height", "of the pivot", 1.5, 10.0, s.height);
  // At most 85 degrees either side keeps the swing short of horizontal.
  v.Number("amplitude", "degrees either side", 0.0, 85.0, s.amplitude);
  // The lower bound keeps the period above zero; the knife's has the same range.
  v.Number("period", "seconds per swing", 0.2, 20.0, s.period);
  v.Number("phase", "", 0.0, 1.0, s.phase);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kKnife = [](auto& v, KnifeSettings& s) {
  // A delay of 0 is allowed, so a knife can start at once.
  v.Number("delay", "seconds", 0.0, 60.0, s.delay);
  v.Number("period", "seconds per chop", 0.2, 20.0, s.period);
  v.Number("width", "", 0.3, Limit::TrackWidth(), s.width);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kThorns = [](auto& v, ThornsSettings& s) {
  // Only the width is tied to the track: its default is cut to fit, while the depth keeps its own.
  v.Number("width", "", 0.3, Limit::TrackWidth(), s.width);
  v.Number("depth", "", 0.3, 20.0, s.depth);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kThorn = [](auto& v, ThornSettings& s) {
  v.Number("radius", "", 0.05, 2.0, s.radius);
  v.Number("height", "", 0.1, 3.0, s.height);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kHole = [](auto& v, HoleSettings& s) {
  // The bound applies to the radius, not to the width across: on a track 3 wide a radius of 3 is
  // accepted, which is a hole 6 across.
  v.Number("radius", "", 0.2, Limit::TrackWidth(), s.radius);
  v.ActiveRule(s.typeActiveTrap);
};

const auto kSortMan = [](auto& v, SortManSettings& s) {
  // An absent width is the track's, and a written one may be up to twice that: 3 by default and 6
  // at most on a track 3 wide.
  v.TrackWide("width", "", 0.5, Limit::TrackWidth(2.0), s.width);
  v.ActiveRule(s.typeActiveTrap);
};

// Most kinds build from their settings and pose alone.
template <class Settings, class Made>
auto Plain(Made (*make)(const Settings&, const Pose&)) {
  return [make](const Settings& settings, const Pose& pose, const LevelBuildContext&) { make(settings, pose); };
}

constexpr const char* kTraps = "traps";

}  // namespace

// The order of these calls is the order of the rows in the traps table. Each schema must visit the
// same settings type that its builder takes.
void RegisterTrapEntries() {
  RegisterSchemaKind<SawSettings>(kTraps, "saw", "a spinning saw, travelling when it has a path", kSaw, Plain(BuildSaw));
  RegisterSchemaKind<RollBlockSettings>(kTraps, "rollBlock", "a rolling log lying across the track", kRollBlock,
                                        Plain(BuildRollBlock));
  RegisterSchemaKind<SpinnerSettings>(kTraps, "spinner", "a spinning bar", kSpinner, Plain(BuildSpinner));
  RegisterSchemaKind<ActiveInDistanceEntry>(
      kTraps, "activeInDistance",
      "a saw, log or bar parked at the start of its path until the crowd reaches `activateAt`", kActiveInDistance,
      [](const ActiveInDistanceEntry& entry, const Pose& pose, const LevelBuildContext& context) {
        // The entry arrives as const, so the mark is filled in on a copy.
        ActiveInDistanceSettings settings = entry.settings;
        // The offset of 0 puts the mark on the track's own line, whatever sideways offset the trap
        // itself has.
        settings.mark = context.TrackPoint(entry.activateAt, 0.0f);
        BuildActiveInDistance(settings, pose);
      });
  RegisterSchemaKind<HammerSettings>(kTraps, "hammer", "a hammer swinging across the track", kHammer, Plain(BuildHammer));
  RegisterSchemaKind<KnifeSettings>(kTraps, "knife", "a chopping blade, starting after `delay`", kKnife, Plain(BuildKnife));
  RegisterSchemaKind<ThornsSettings>(kTraps, "thorns", "a bed of spikes", kThorns, Plain(BuildThorns));
  RegisterSchemaKind<ThornSettings>(kTraps, "thorn", "one spike", kThorn, Plain(BuildThorn));
  RegisterSchemaKind<HoleSettings>(kTraps, "hole", "a hole in the track", kHole, Plain(BuildHole));
  RegisterSchemaKind<SortManSettings>(
      kTraps, "sortMan",
      "an invisible line across the track: takes the first member that crosses and re-packs the crowd (keep it "
      "`OneActive`)",
      kSortMan, Plain(BuildSortMan));
}
