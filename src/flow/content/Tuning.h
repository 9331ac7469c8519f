#pragma once
// The numbers a designer tunes (rewards, waits, feel of the fights, the ad offers on the track,
// traps on paths, gates, the sound pools), read from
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
    float leadSeconds = 0.0f;
    float leadSmoothing = 0.0f;
    float crowdReach = 0.0f;
    float fill = 0.0f;
    float flightTurnSeconds = 0.0f;
    float flightMoveSeconds = 0.0f;
    float groupingTurnDelay = 0.0f;
    float fightMargin = 0.0f;
    float fightPitch = 0.0f;
    float endMargin = 0.0f;
    float endPitch = 0.0f;
  } camera;
  struct Boss {
    int shrinkFromHealth = 0;
    float shrinkPerHit = 0.0f;
    float smallestScale = 0.0f;
    float chargeSpeed = 0.0f;
    float afterFightSpeed = 0.0f;
  } boss;
  struct Recruit {
    float adsJoinPause = 0.0f;
  } recruit;
  struct Enemy {
    float dashSeconds = 0.0f;
  } enemy;
  struct AdCrowd {
    int fewestMembers = 0;
    int mostMembers = 0;
  } adCrowd;
  struct AdMachine {
    int fewestDiamonds = 0;
    int mostDiamonds = 0;
    int coinIcons = 0;
    int coinCost = 0;
  } adMachine;
  struct Path {
    float longestStartDelay = 0.0f;
  } path;
  struct Gate {
    float loneWidth = 0.0f;
    int diamondValue = 0;
  } gate;
  struct Sound {
    int trapDeaths = 0;
    int memberDeaths = 0;
    int jumps = 0;
    int diamondPops = 0;
    float trapDeathPitch = 0.0f;
    float footstepVolume = 0.0f;
  } sound;
  struct Badge {
    float minHeight = 0.0f;
    float othersShare = 0.0f;
    float margin = 0.0f;
    float plateGrey = 0.0f;
    float plateAlpha = 0.0f;
  } badge;
  struct Render {
    float coarseFiguresBeyond = 0.0f;
    int softwarePortionTriangles = 0;
  } render;
  struct Fog {
    float start = 0.0f;
    float end = 0.0f;
  } fog;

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
  visit(TuningField{"camera.leadSeconds", 0, 10, "the trailing camera leads the crowd's sideways drift by this many seconds of it"}, t.camera.leadSeconds);
  visit(TuningField{"camera.leadSmoothing", 0.01, 1000, "per second: how fast the lead follows a change of the crowd's sideways speed"}, t.camera.leadSmoothing);
  visit(TuningField{"camera.crowdReach", 0, 100, "units beyond the crowd's outer ring the trailing camera keeps in view (a figure's width and a margin)"}, t.camera.crowdReach);
  visit(TuningField{"camera.fill", 0.1, 1, "share of the picture's width and height a framed crowd or fight may fill"}, t.camera.fill);
  visit(TuningField{"camera.flightTurnSeconds", 0.01, 60, "seconds a scripted camera flight takes to turn to its view"}, t.camera.flightTurnSeconds);
  visit(TuningField{"camera.flightMoveSeconds", 0.01, 60, "seconds a scripted camera flight takes to reach its place (the level ends when the last one arrives)"}, t.camera.flightMoveSeconds);
  visit(TuningField{"camera.groupingTurnDelay", 0, 60, "seconds the camera waits before turning when the merge starts"}, t.camera.groupingTurnDelay);
  visit(TuningField{"camera.fightMargin", 0, 100, "units of room around the giant and the final boss in the fight's side view, for the blows' swing"}, t.camera.fightMargin);
  visit(TuningField{"camera.fightPitch", 0, 80, "degrees the fight's side view looks down"}, t.camera.fightPitch);
  visit(TuningField{"camera.endMargin", 0, 100, "units of room around the winner in the view at the end of the level"}, t.camera.endMargin);
  visit(TuningField{"camera.endPitch", 0, 80, "degrees the view at the end of the level looks down"}, t.camera.endPitch);
  visit(TuningField{"boss.shrinkFromHealth", 0, kMany, "a boss keeps its size above this health; at or below it each hit shrinks it"}, t.boss.shrinkFromHealth);
  visit(TuningField{"boss.shrinkPerHit", 0, 10, "taken off a boss's scale on each axis per hit"}, t.boss.shrinkPerHit);
  visit(TuningField{"boss.smallestScale", 0, 100, "a boss stops shrinking at this scale"}, t.boss.smallestScale);
  visit(TuningField{"boss.chargeSpeed", 0, 1000, "speed of the members running at a boss (units per second)"}, t.boss.chargeSpeed);
  visit(TuningField{"boss.afterFightSpeed", 0, 1000, "speed of the members going back into formation after a won boss fight"}, t.boss.afterFightSpeed);
  visit(TuningField{"recruit.adsJoinPause", 0, 60, "seconds the crowd stops when the ad crowd joins it"}, t.recruit.adsJoinPause);
  visit(TuningField{"enemy.dashSeconds", 0, 60, "seconds of a lone enemy's dash at a member of the crowd"}, t.enemy.dashSeconds);
  visit(TuningField{"adCrowd.fewestMembers", 0, 10000, "fewest members of the crowd offered for a video"}, t.adCrowd.fewestMembers);
  visit(TuningField{"adCrowd.mostMembers", 0, 10000, "most members of the crowd offered for a video"}, t.adCrowd.mostMembers);
  visit(TuningField{"adMachine.fewestDiamonds", 0, kMany, "fewest coins shown on the video reward machine"}, t.adMachine.fewestDiamonds);
  visit(TuningField{"adMachine.mostDiamonds", 0, kMany, "most coins shown on the video reward machine"}, t.adMachine.mostDiamonds);
  visit(TuningField{"adMachine.coinIcons", 0, 1000, "coin icons flown to the counter when the machine pays"}, t.adMachine.coinIcons);
  visit(TuningField{"adMachine.coinCost", 0, kMany, "coins each of the machine's flown icons stands for"}, t.adMachine.coinCost);
  visit(TuningField{"path.longestStartDelay", 0, 600, "a trap moving on a path waits a random time up to this many seconds before it starts"}, t.path.longestStartDelay);
  visit(TuningField{"gate.loneWidth", 0.5, 1000, "width of a lone gate whose level entry gives none (never wider than the track)"}, t.gate.loneWidth);
  visit(TuningField{"gate.diamondValue", 0, kMany, "diamonds a collected diamond adds to the level's count"}, t.gate.diamondValue);
  visit(TuningField{"sound.trapDeaths", 0, 1000, "copies of the trap-death sound: at most this many play at once"}, t.sound.trapDeaths);
  visit(TuningField{"sound.memberDeaths", 0, 1000, "copies of the member-death pop: at most this many play at once"}, t.sound.memberDeaths);
  visit(TuningField{"sound.jumps", 0, 1000, "copies of the jump sound: at most this many play at once"}, t.sound.jumps);
  visit(TuningField{"sound.diamondPops", 0, 1000, "copies of the diamond pop: at most this many play at once"}, t.sound.diamondPops);
  visit(TuningField{"sound.trapDeathPitch", 0.01, 100, "pitch of the member-death pop when a trap kills (below 1: slower and lower)"}, t.sound.trapDeathPitch);
  visit(TuningField{"sound.footstepVolume", 0, 1, "volume of the footstep loops"}, t.sound.footstepVolume);
  visit(TuningField{"badge.minHeight", 0, 0.5, "count and health badges: least height of their digits, as a share of the picture's height"}, t.badge.minHeight);
  visit(TuningField{"badge.othersShare", 0.1, 1, "enemy and boss badges: their least height as a share of the player's count badge's"}, t.badge.othersShare);
  visit(TuningField{"badge.margin", 0, 0.2, "count and health badges stay this share of the picture's height inside its edges"}, t.badge.margin);
  visit(TuningField{"badge.plateGrey", 0, 1, "brightness of the plate behind a badge's white digits (0 black, 1 white)"}, t.badge.plateGrey);
  visit(TuningField{"badge.plateAlpha", 0.01, 1, "opacity of a badge's plate"}, t.badge.plateAlpha);
  visit(TuningField{"render.coarseFiguresBeyond", 0, 1000, "figures farther than this from the camera are drawn with coarse meshes (0: every figure in full)"}, t.render.coarseFiguresBeyond);
  visit(TuningField{"render.softwarePortionTriangles", 0, 100000000, "on a software rasteriser, meshes go to the driver in portions of about this many triangles, each drawn before the one after next is sent, which bounds the memory the rasteriser holds (0: each frame whole; graphics processors always get it whole)"}, t.render.softwarePortionTriangles);
  visit(TuningField{"fog.start", 0, 10000, "distance from the camera where the world starts to fade into the horizon's sky colour"}, t.fog.start);
  visit(TuningField{"fog.end", 0, 10000, "distance from the camera where the world has faded wholly into the sky (beyond fog.start)"}, t.fog.end);
}

// Checks `document` against the field list: every field present, of its type (whole numbers
// for int fields) and within its range, no field the list does not know, no "fewest"
// above its "most", and the fog's end beyond its start. nullopt with
// `error` set to one line "<name>: <field>: <what is wrong>".
std::optional<Tuning> ParseTuning(const nlohmann::json& document, const std::string& name, std::string& error);
// As ParseTuning, for a file.
std::optional<Tuning> LoadTuning(const std::filesystem::path& file, std::string& error);
// The text of content/gameplay/tuning.json as the build saw it.
std::string_view BuiltInTuningText();
// The field list as the Markdown table content/README.md shows.
std::string TuningTable();
