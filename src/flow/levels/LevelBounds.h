#pragma once
// What one level may hold at most, so a hostile or mistaken level file cannot make loading or
// playing it take unbounded time or memory. Checked on the merged document before its fields
// are read (counts and raw coordinates, so the track is never built from absurd points) and
// after (the track's length, the crowd's start). The limits are listed in content/README.md.
#include <cstddef>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"

struct LevelDefinition;

struct LevelBounds {
  static constexpr std::size_t kMaxObjects = 2000;
  static constexpr std::size_t kMaxTrackPoints = 1000;
  static constexpr double kMaxCoordinate = 100000.0;  // each of x, y, z, in world units
  static constexpr double kMaxTrackLength = 20000.0;  // world units along the track
};

// Before reading: the object and point counts, every track coordinate, and the length of the
// line through the points. The first problem is recorded in `fields`.
void CheckLevelBeforeReading(engine::JsonFields& fields);
// After reading: the smooth track's length, and a starting crowd no larger than the tuned
// largest crowd.
void CheckLevelAfterReading(engine::JsonFields& fields, const LevelDefinition& level);
