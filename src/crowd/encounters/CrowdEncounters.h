#pragma once
// The crowd's side of every meeting on the track: recruiting another crowd or a lone stranger,
// fighting an enemy crowd man for man, charging a mid-level boss, and merging into the giant
// for the final boss. The level objects decide when a meeting starts; the kills happen on
// contact through their members; these operations steer the crowd's members, count the
// survivors and end the meeting.
//
// A fight or a pause runs as the crowd's encounter routine (`actionUpdate`): while it is set
// the crowd does not advance along the track. Steering is frozen separately (StopPlayer) and
// restored (ContinuePlayer) where a fight says so. Main thread only.
#include "crowd/Man.h"

class CrowedCtrl;
class IGroupingBoss;
class IObsBoss;
class IObsBossFinal;
class IOtherCrowd;

class CrowdEncounters {
 public:
  // --- Recruiting ------------------------------------------------------------------------------
  // Takes every member of `other` into the crowd (a crowd of the crowd's own colour): their
  // enemy behaviour goes, they become children of the crowd on the crowd-member layer, mirrored
  // on z and given the crowd material; rings are added first. O(members of both).
  static void Join(CrowedCtrl& crowd, IOtherCrowd& other);
  // As Join for the neutral crowd, whose members keep their own material; then pauses the
  // crowd's advance for `recruit.adsJoinPause` seconds (DelayGame).
  static void JoinAds(CrowedCtrl& crowd, IOtherCrowd& other);
  // Takes one stranger into the first free slot, placed there at once, with the material of
  // GamePlayCtrl (the crowd's when there is none). O(slots + members).
  static void JointMan(CrowedCtrl& crowd, Man& man);
  // Gives member i the i-th slot (counted ring by ring) and walks it there. A member whose agent
  // is disabled still takes its slot but gets no destination. Logs "Lose Game" on an empty
  // crowd. O(members).
  static void UpdateJoinCrowed(CrowedCtrl& crowd);
  // Adds to the encounter routine a timer that clears the whole routine once more than
  // `seconds` of game time have passed. Allocates the timer's callback.
  static void DelayGame(CrowedCtrl& crowd, float seconds);

  // --- Fighting --------------------------------------------------------------------------------
  // Crowd against crowd: both sides walk to the midpoint between them and trade one member for
  // one on contact. The crowd wins when `enemy` is empty first (it is re-anchored on the track
  // at the midpoint and purged); it loses (EndGame) when it is empty, also when both empty in
  // the same frame. Each frame costs O(members of both).
  static void FightWithEnemy(CrowedCtrl& crowd, IOtherCrowd& enemy);
  // The crowd charges the boss; the boss takes a point of health per member that reaches it.
  // The crowd wins when the boss's health is down to 0 with members left, and loses when no
  // member is left. Each frame costs O(members).
  static void FightWithBoss(CrowedCtrl& crowd, IObsBoss& boss);
  // Merges the whole crowd into the giant (health = member count) that then walks to `boss`
  // and fights it; its blows decide the level. Never hands the crowd back to the track.
  // Starts one tween per member.
  static void GroupCrowdMan(CrowedCtrl& crowd, IGroupingBoss& boss);
  // GroupCrowdMan for a final boss that offers the grouping's needs; any other boss is refused
  // with an error line. The crowd's development key A comes here.
  static void GroupCrowdMan(CrowedCtrl& crowd, IObsBossFinal& boss);
};
