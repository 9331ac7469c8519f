/*
 * Rejects oversized levels in two passes around the reading of their fields. The first measures
 * the raw JSON, summing the straight segments between track points, so an absurd track fails
 * before any curve is built from it. The second sees the track and crowd as read, where the curve
 * may turn out longer than those segments. Problems are recorded in the shared JsonFields, which
 * the caller tests before going on.
 */
#include "flow/levels/LevelBounds.h"

#include <cmath>
#include <sstream>
#include <string>

#include "flow/content/Tuning.h"
#include "flow/levels/LevelFile.h"

namespace {

// Default stream formatting drops trailing zeros, so 20000.0 reads as 20000 where std::to_string
// would add six decimals.
std::string Shown(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Checks the raw points; returns the length of the straight line through them (0 on a problem).
double CheckTrackPoints(engine::JsonFields& fields, const nlohmann::json& points) {
  if (points.size() > LevelBounds::kMaxTrackPoints) {
    fields.Fail("track.points", "holds " + std::to_string(points.size()) + " points; a track has at most " +
                                    std::to_string(LevelBounds::kMaxTrackPoints));
    return 0.0;
  }
  double length = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const nlohmann::json& point = points[i];
    if (!point.is_array()) continue;  // the field reader names the shape problem
    for (const nlohmann::json& c : point) {
      if (!c.is_number()) continue;
      const double value = c.get<double>();
      // isfinite is needed besides the range test, because a NaN compares false and would pass it.
      if (!std::isfinite(value) || std::abs(value) > LevelBounds::kMaxCoordinate) {
        fields.Fail("track.points." + std::to_string(i), "coordinates must be within -" + Shown(LevelBounds::kMaxCoordinate) +
                                                              ".." + Shown(LevelBounds::kMaxCoordinate) + " (got " +
                                                              Shown(value) + ")");
        return 0.0;
      }
    }
    // A segment counts only when both ends are triples: from (0, 0, 0) to (3, 0, 4) the squares
    // sum to 25 and add 5 to the length.
    if (i > 0 && point.size() == 3 && points[i - 1].is_array() && points[i - 1].size() == 3) {
      double squared = 0.0;
      for (std::size_t k = 0; k < 3; ++k)
        if (point[k].is_number() && points[i - 1][k].is_number()) {
          const double d = point[k].get<double>() - points[i - 1][k].get<double>();
          squared += d * d;
        }
      length += std::sqrt(squared);
    }
  }
  return length;
}

void FailLength(engine::JsonFields& fields, double length) {
  fields.Fail("track.points", "make a track " + Shown(std::round(length)) + " long; a track is at most " +
                                  Shown(LevelBounds::kMaxTrackLength) + " long");
}

}  // namespace

void CheckLevelBeforeReading(engine::JsonFields& fields) {
  if (const nlohmann::json* objects = fields.Find("objects"); objects && objects->is_array() &&
                                                              objects->size() > LevelBounds::kMaxObjects)
    return fields.Fail("objects", "holds " + std::to_string(objects->size()) + " objects; a level has at most " +
                                      std::to_string(LevelBounds::kMaxObjects));
  const nlohmann::json* points = fields.Find("track.points");
  // ReadTrack reports a missing or misshapen list, so nothing is recorded here.
  if (!points || !points->is_array()) return;
  const double length = CheckTrackPoints(fields, *points);
  if (fields.ok() && length > LevelBounds::kMaxTrackLength) FailLength(fields, length);
}

void CheckLevelAfterReading(engine::JsonFields& fields, const LevelDefinition& level) {
  if (level.track.length > LevelBounds::kMaxTrackLength) return FailLength(fields, level.track.length);
  // ReadCrowd accepts up to 100000 starting members, but the tuned limit may be lower: with
  // crowd.largest at 300, an initMan of 300 passes and 301 fails.
  const int largest = Tuning::Get().crowd.largest;
  if (level.crowd.initMan > largest)
    fields.Fail("crowd.initMan", "must be at most the largest crowd, " + std::to_string(largest) +
                                     " (crowd.largest in content/gameplay/tuning.json; got " +
                                     std::to_string(level.crowd.initMan) + ")");
}
