#pragma once
// The numbers a designer tunes (rewards, waits, feel of the final fight), read from
// content/gameplay/tuning.json. The file is the only place their values are written: the build
// also embeds it, so a missing or broken file at run time is reported in one error line and the
// game runs on the values it was built with.
//
// Every field is listed once, in VisitTuningFields, with its range and meaning; the loader,
// the unknown-field check and the table in content/README.md all come from that list.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

struct Tuning {
  struct Economy {
    int levelReward = 0;
  } economy;
  struct TimedReward {
    float firstWait = 0.0f;
    float secondWait = 0.0f;
    float thirdWait = 0.0f;
    float afterThirdWait = 0.0f;
    int coinIcons = 0;
    int coinCost = 0;
  } timedReward;
  struct Footsteps {
    int crowd = 0;
  } footsteps;
  struct Crowd {
    int largest = 0;
  } crowd;
  struct Giant {
    float longestMerge = 0.0f;
    float growthPerMember = 0.0f;
    float largestScale = 0.0f;
    float highestLabel = 0.0f;
    float labelRise = 0.0f;
    float speed = 0.0f;
  } giant;
  struct Camera {
    float groupingSide = 0.0f;
    float groupingYaw = 0.0f;
    float groupingTurnDelay = 0.0f;
  } camera;

  // The game's tuning: content/gameplay/tuning.json, read on first use; when it cannot be
  // used, one error line and the built-in copy. Thread-safe.
  static const Tuning& Get();
};

// One entry of the field list: dotted path, allowed range, and what the number does.
struct TuningField {
  std::string_view path;
  double min;
  double max;
  std::string_view meaning;
};

// Calls visit(field, member) for every tuning field, in file order; `member` is an int& or a
// float& (const for a const Tuning).
template <class T, class Visit>
void VisitTuningFields(T& t, Visit&& visit) {
  constexpr double kMany = 1e9;  // far above any sensible value; keeps floats finite
  visit(TuningField{"economy.levelReward", 0, kMany, "coins for a won level, before the income bonus and the diamonds"}, t.economy.levelReward);
  visit(TuningField{"timedReward.firstWait", 0, kMany, "seconds of play before the first timed reward of a day"}, t.timedReward.firstWait);
  visit(TuningField{"timedReward.secondWait", 0, kMany, "seconds of play after the first claim before the second"}, t.timedReward.secondWait);
  visit(TuningField{"timedReward.thirdWait", 0, kMany, "seconds of play after the second claim before the third"}, t.timedReward.thirdWait);
  visit(TuningField{"timedReward.afterThirdWait", 0, kMany, "seconds of play after the third claim of a day"}, t.timedReward.afterThirdWait);
  visit(TuningField{"timedReward.coinIcons", 0, 1000, "coin icons flown to the counter for a coin reward"}, t.timedReward.coinIcons);
  visit(TuningField{"timedReward.coinCost", 0, kMany, "coins each flown icon stands for"}, t.timedReward.coinCost);
  visit(TuningField{"footsteps.crowd", 1, kMany, "member count that plays the crowd footstep loop (the giant's walk uses it too)"}, t.footsteps.crowd);
  visit(TuningField{"crowd.largest", 1, 100000, "most members a crowd holds: gates and rewards add members up to this many"}, t.crowd.largest);
  visit(TuningField{"giant.longestMerge", 0, 60, "seconds: a member's slide into the crowd's centre lasts its distance, at most this"}, t.giant.longestMerge);
  visit(TuningField{"giant.growthPerMember", 0, 10, "added to the giant's scale on each axis per merged member"}, t.giant.growthPerMember);
  visit(TuningField{"giant.largestScale", 0, 100, "the giant's scale stops growing here"}, t.giant.largestScale);
  visit(TuningField{"giant.highestLabel", 0, 100, "the count label rises with the giant up to this local height"}, t.giant.highestLabel);
  visit(TuningField{"giant.labelRise", 0, 10, "rise of the count label per merged member"}, t.giant.labelRise);
  visit(TuningField{"giant.speed", 0, 1000, "walking speed of the giant towards the final boss (units per second)"}, t.giant.speed);
  visit(TuningField{"camera.groupingSide", -1000, 1000, "sideways offset of the camera from the crowd while it merges into the giant"}, t.camera.groupingSide);
  visit(TuningField{"camera.groupingYaw", -360, 360, "yaw in degrees of the camera during the final fight"}, t.camera.groupingYaw);
  visit(TuningField{"camera.groupingTurnDelay", 0, 60, "seconds the camera waits before turning when the merge starts"}, t.camera.groupingTurnDelay);
}

// Checks `document` against the field list: every field present, of its type (whole numbers
// for int fields) and within its range, and no field the list does not know. nullopt with
// `error` set to one line "<name>: <field>: <what is wrong>".
std::optional<Tuning> ParseTuning(const nlohmann::json& document, const std::string& name, std::string& error);
// As ParseTuning, for a file.
std::optional<Tuning> LoadTuning(const std::filesystem::path& file, std::string& error);
// The text of content/gameplay/tuning.json as the build saw it.
std::string_view BuiltInTuningText();
// The field list as the Markdown table content/README.md shows.
std::string TuningTable();
