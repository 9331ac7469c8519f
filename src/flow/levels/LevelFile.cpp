/*
 * Turns level JSON into a LevelDefinition: the level's own document is merged over the template,
 * checked for size, then read section by section. The track must be read before the objects,
 * because its length and width set the ranges of their distance and offset. A stage runs only
 * while no problem is recorded, and a failure comes back as a null level with its error text.
 * Object kinds come from one shared registry, which must hold a kind before a level naming it is
 * parsed.
 */
#include "flow/levels/LevelFile.h"

#include <map>
#include <mutex>
#include <optional>

#include "flow/levels/LevelBounds.h"
#include "platform/path/SplinePath.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/SafeText.h"

namespace {

// The mutex guards the map. A std::map keeps its entries in place while others are added, which
// lets Find hand out pointers, and its order makes the listed names alphabetical.
struct KindRegistry {
  std::mutex mutex;
  std::map<std::string, LevelObjectKinds::Check> checks;
};

// The registry is built on the first call, so kinds may be registered during static initialisation
// whatever order the source files are initialised in.
KindRegistry& Kinds() {
  static KindRegistry registry;
  return registry;
}

constexpr double kBig = 1e301;

void ReadTrack(engine::JsonFields& fields, TrackDefinition& track) {
  const nlohmann::json* points = fields.Find("track.points");
  if (!points) return fields.Fail("track.points", "is missing");
  if (!points->is_array() || points->size() < 2) return fields.Fail("track.points", "must list at least two points");
  for (size_t i = 0; i < points->size(); ++i) track.points.push_back(fields.Vec3("track.points." + std::to_string(i)));
  track.width = static_cast<float>(fields.Number("track.width", 0.5, 1000.0));
  const std::string rule = fields.Choice("track.endOfPath", {"Loop", "Reverse", "Stop"});
  track.endOfPath = rule == "Loop"      ? engine::EndOfPathInstruction::Loop
                    : rule == "Reverse" ? engine::EndOfPathInstruction::Reverse
                                        : engine::EndOfPathInstruction::Stop;
  // The curve is built only from points that were read without a problem.
  if (!fields.ok()) return;
  const engine::SplinePath path(track.points);
  // Two or more equal points pass the count check above but give a path without length or
  // direction.
  if (path.IsDegenerate()) return fields.Fail("track.points", "must not all be the same point");
  // This is the curve's length, not the straight line's; ReadObjects and CheckLevelAfterReading
  // both depend on it.
  track.length = path.Length();
}

void ReadCrowd(engine::JsonFields& fields, CrowdDefinition& crowd) {
  crowd.cRadius = static_cast<float>(fields.Number("crowd.cRadius", 0.01, 100.0));
  crowd.cAmountPerCircleMan = fields.Integer("crowd.cAmountPerCircleMan", 1, 1000);
  crowd.cTimeSort = static_cast<float>(fields.Number("crowd.cTimeSort", 1e-6, 100.0));
  crowd.colorCrowned = fields.Colour("crowd.colorCrowned");
  crowd.forwardSpeed = static_cast<float>(fields.Number("crowd.forwardSpeed", 0.01, 1000.0));
  crowd.diamond = fields.Integer("crowd.diamond", 0, 1000000000);
  // Only the outer limit, equal to the highest crowd.largest the tuning accepts;
  // CheckLevelAfterReading applies the tuned one.
  crowd.initMan = fields.Integer("crowd.initMan", 0, 100000);
  crowd.initEffPop = fields.Integer("crowd.initEffPop", 0, 100000);
  crowd.player.speed = static_cast<float>(fields.Number("crowd.player.speed", 0.0, kBig));
  crowd.player.clamp = static_cast<float>(fields.Number("crowd.player.clamp", 0.0, kBig));
  crowd.player.radius = static_cast<float>(fields.Number("crowd.player.radius", 0.0, kBig));
  crowd.player.cache = static_cast<float>(fields.Number("crowd.player.cache", 0.0, kBig));
  crowd.camera.offset = fields.Vec3("crowd.camera.offset");
  crowd.camera.speed = static_cast<float>(fields.Number("crowd.camera.speed", 0.0, kBig));
  crowd.camera.angles = fields.Vec3("crowd.camera.angles");
  // A perspective view needs an angle strictly between 0 and 180 degrees.
  crowd.camera.fieldOfView = static_cast<float>(fields.Number("crowd.camera.fieldOfView", 1.0, 179.0));
}

void ReadObjects(engine::JsonFields& fields, LevelDefinition& level) {
  const nlohmann::json* objects = fields.Find("objects");
  // A level without a list is valid and simply has no objects.
  if (!objects) return;
  if (!objects->is_array()) return fields.Fail("objects", "must be a list");
  for (size_t i = 0; i < objects->size() && fields.ok(); ++i) {
    const std::string path = "objects." + std::to_string(i);
    LevelObjectDefinition object;
    object.path = path;
    object.kind = fields.String(path + ".kind");
    // Stops before the lookup, so that an unreadable kind is not reported as an unknown one too.
    if (!fields.ok()) return;
    const LevelObjectKinds::Check* check = LevelObjectKinds::Find(object.kind);
    if (!check) {
      std::string known;
      // The separator goes before each name but the first, giving "a, b, c".
      for (const std::string& name : LevelObjectKinds::Names()) known += (known.empty() ? "" : ", ") + name;
      return fields.Fail(path + ".kind", "unknown kind " + engine::Quoted(object.kind, 40) +
                                             (known.empty() ? "" : " (known: " + known + ")"));
    }
    // The ranges follow the track just read: with a width of 8, the offset may run from -4 to 4.
    // The kind's check then sees the track, the crowd and the earlier objects, as this one joins
    // the list only afterwards.
    object.distance = static_cast<float>(fields.Number(path + ".distance", 0.0, level.track.length));
    object.offset = static_cast<float>(fields.Number(path + ".offset", -level.track.width / 2, level.track.width / 2, 0.0));
    (*check)(fields, path, level);
    // A copy, because the merged document lives only as long as the ParseLevel call.
    object.fields = (*objects)[i];
    level.objects.push_back(std::move(object));
  }
}

}  // namespace

// Registering a kind again replaces its check.
void LevelObjectKinds::Register(const std::string& kind, Check check) {
  std::lock_guard lock(Kinds().mutex);
  Kinds().checks[kind] = std::move(check);
}

// The pointer is used after the lock is released. Adding other kinds leaves it valid, but
// registering the same kind again assigns to the very function it points at, so registration
// belongs before level loading.
const LevelObjectKinds::Check* LevelObjectKinds::Find(const std::string& kind) {
  std::lock_guard lock(Kinds().mutex);
  auto it = Kinds().checks.find(kind);
  return it == Kinds().checks.end() ? nullptr : &it->second;
}

std::vector<std::string> LevelObjectKinds::Names() {
  std::lock_guard lock(Kinds().mutex);
  std::vector<std::string> names;
  for (const auto& [name, check] : Kinds().checks) names.push_back(name);
  return names;
}

LevelLoadResult ParseLevel(const std::string& text, const std::string& fileName, const nlohmann::json& levelTemplate) {
  std::string error;
  std::optional<nlohmann::json> own = engine::ParseBoundedJson(text, fileName, engine::JsonInput::LevelFile, error);
  if (!own) return {nullptr, error};
  if (!own->is_object()) return {nullptr, engine::SafeText(fileName, 160) + ": must be a JSON object"};
  // Anything but an object, such as the null LoadLevelTemplate returns on failure, counts as an
  // empty template; the level must then supply every required field itself.
  nlohmann::json merged = levelTemplate.is_object() ? levelTemplate : nlohmann::json::object();
  // The object list is the level's own; it is never merged with the template's.
  merged.erase("objects");
  engine::MergeJson(merged, *own);

  auto level = std::make_shared<LevelDefinition>();
  level->file = fileName;
  engine::JsonFields fields(merged, fileName);
  CheckLevelBeforeReading(fields);
  if (fields.ok()) ReadTrack(fields, level->track);
  if (fields.ok()) ReadCrowd(fields, level->crowd);
  if (fields.ok()) CheckLevelAfterReading(fields, *level);
  if (fields.ok()) ReadObjects(fields, *level);
  if (!fields.ok()) return {nullptr, fields.error()};
  return {level, {}};
}

LevelLoadResult LoadLevelFile(const std::filesystem::path& file, const nlohmann::json& levelTemplate) {
  std::string error;
  // The read is capped by the limit for the same LevelFile input kind that ParseLevel gives the
  // parser.
  const std::optional<std::string> text =
      engine::ReadBoundedFile(file, engine::MaxJsonBytes(engine::JsonInput::LevelFile), error);
  if (!text) return {nullptr, error};
  return ParseLevel(*text, file.string(), levelTemplate);
}

nlohmann::json LoadLevelTemplate(const std::filesystem::path& file, std::string& error) {
  std::optional<nlohmann::json> parsed = engine::ReadBoundedJsonFile(file, engine::JsonInput::LevelTemplate, error);
  // nullptr becomes a JSON null here, which ParseLevel accepts as a template without members.
  if (!parsed) return nullptr;
  if (!parsed->is_object()) {
    error = engine::SafeText(file.string(), 160) + ": must be a JSON object";
    return nullptr;
  }
  return std::move(*parsed);
}
