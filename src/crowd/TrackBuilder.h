#pragma once
// The track of a level scene: the smooth path through the level file's points, drawn as a flat
// ribbon of the track's width, which is also where navigation agents may walk.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "flow/levels/LevelFile.h"
#include "platform/path/SplinePath.h"
#include "platform/scene/GameObject.h"

// The track's centre line sampled about every `spacing` units along the path, both ends
// included. O(length / spacing).
std::vector<glm::vec3> SampleCentreLine(const engine::SplinePath& path, float spacing);

// Makes the root object "Track" showing the ribbon (drawn from a short run-up behind the start),
// and limits the world's navigation agents to the track itself. Returns the track object.
// O(length) points; one mesh.
engine::GameObject* BuildTrack(const engine::SplinePath& path, const TrackDefinition& track);
