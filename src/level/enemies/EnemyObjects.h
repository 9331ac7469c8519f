#pragma once
// Enemy crowds, lone figures, chasers, the neutral crowd and the diamond machine, built in code
// with their look. Each function creates its objects in the active scene as a root placed at
// `pose` (facing along the track) and returns the level object, already through its creation
// step. Cost: one object per member or ring slot, a few for the look.
//
// Looks: a crowd is its stick-men in the crowd's colour standing on a flat ring of that colour,
// with the member count above them; a lone figure stands on a small disc of its colour; a
// chaser is a running figure with a spiked collar; the neutral crowd is grey, with a grey panel
// marked "VIDEO" across the track in front of it; the diamond machine is an orange cabinet with a
// screen, a sky-blue diamond on top and its amount above.
#include <glm/vec4.hpp>

#include "level/build/Pose.h"
#include "level/enemies/TypeCrowedMan.h"

class CrowedCtrl;
class CrownAds;
class CrownEnemy;
class ManAds;
class ManEnemySingle;
class ObsEnemy;
class ObsMachineAds;

struct EnemyCrowdSettings {
  TypeCrowedMan typeCrowed = TypeCrowedMan::Crowed;
  int amountEnemy = 10;
  glm::vec4 colorCrowned{0.84f, 0.37f, 0.00f, 1.0f};
  float radiuDistance = 3.0f;
  float cRadius = 0.32f;
  int cAmountPerCircleMan = 6;
  float speed = 6.0f;  // members' walking speed in fights and chases
};

struct SingleManSettings {
  glm::vec4 colorMan{0.84f, 0.37f, 0.00f, 1.0f};
};

struct ChaserSettings {
  float radius = 6.0f;  // distance at which it starts its run
  glm::vec4 color{0.84f, 0.37f, 0.00f, 1.0f};
};

struct NeutralCrowdSettings {
  int amountEnemy = 11;  // sizes the rings; the crowd's members are drawn from the tuning
  glm::vec4 colorCrowned{0.60f, 0.60f, 0.60f, 1.0f};
  float cRadius = 0.32f;
  int cAmountPerCircleMan = 6;
  float manAdsGap = 2.5f;    // how far in front of the crowd (along the track) its offer stands
  float manAdsWidth = 3.0f;  // of the offer across the track
};

// The gameplay settings object of the level (GamePlayCtrl), made once per scene: the crowd, its
// material for joining strangers, and the colour list.
void EnsureGamePlayCtrl(CrowedCtrl* crowd);

CrownEnemy* BuildEnemyCrowd(const EnemyCrowdSettings& settings, const Pose& pose);
ManEnemySingle* BuildSingleMan(const SingleManSettings& settings, const Pose& pose);
ObsEnemy* BuildChaser(const ChaserSettings& settings, const Pose& pose);
// The crowd, with its ManAds as a child in front of it (so both hide together).
CrownAds* BuildNeutralCrowd(const NeutralCrowdSettings& settings, const Pose& pose);
ObsMachineAds* BuildDiamondMachine(const Pose& pose);
