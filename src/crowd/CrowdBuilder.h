#pragma once
// The player's crowd of a level scene, built from the level file's crowd values: the follower
// that carries it along the track, the holder that steering moves sideways, the crowd itself
// with its template member, ring and slot, the giant, the count label, the member pool with
// its pop effects, and the steering object.
#include <memory>

#include "flow/levels/LevelFile.h"
#include "platform/nav/NavAgentSettings.h"
#include "platform/path/SplinePath.h"

class CrowedCtrl;

// What every level's members share and level files do not set.
struct MemberSettings {
  engine::NavAgentSettings agent{12.0f, 40.0f, 720.0f, 0.1f, 0.0f};  // quick enough to keep up with the slots
  float colliderRadius = 0.12f;
  float colliderHeight = 1.1f;
  float giantScale = 1.5f;
  engine::NavAgentSettings giantAgent{5.0f, 20.0f, 360.0f, 0.4f, 0.0f};
  float labelHeight = 1.7f;  // of the count label above the crowd's centre
  float popSize = 0.3f;
};

// Builds the crowd (not started yet: it starts on the next frame) and returns it.
CrowedCtrl* BuildCrowd(const LevelDefinition& level, std::shared_ptr<const engine::SplinePath> path,
                       const MemberSettings& settings = {});
