#pragma once
// Where navigation agents may stand on a level's track: within its half width of the centre
// line. A track that runs forward all the way (its centre line rises in z, never turning more
// than about 78 degrees from +z) is confined in O(1) per agent: a table look-up by depth gives
// the centre and the direction there, and the point is clamped sideways. Such a track ends in
// straight edges at its first and last points instead of the rounded ends of a general ribbon.
// Any other line gets the general ribbon (WalkableArea::Ribbon), which searches segments.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/WalkableArea.h"

// The area of the track with centre line `centre` (points in order along it) and half width
// `halfWidth`. O(points) to build.
engine::WalkableArea TrackWalkableArea(const std::vector<glm::vec3>& centre, float halfWidth);
