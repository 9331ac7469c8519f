/*
 * Turns the fields of one level entry into typed values. Each method puts the entry's prefix
 * before the name and hands the check to the shared JsonFields, which also holds the failure, so
 * readers of different entries over the same JsonFields share one error state. Values returned
 * after a failure are placeholders, and the caller has to test ok() before using them. Names may
 * be dotted, which is how list elements are addressed.
 */
#include "level/entries/EntryFields.h"

#include <algorithm>

#include "level/looks/LevelPalette.h"

// Builds the whole list before checking, because AllowOnly rejects whatever is absent from the
// list it is given; calling it once for the common names and once for `own` would reject valid
// fields.
void EntryFields::AllowEntryFields(std::initializer_list<const char*> own, bool pathFields) {
  std::vector<const char*> allowed{"kind", "distance", "offset", "typeActiveTrap"};
  if (pathFields) allowed.insert(allowed.end(), {"path", "closed", "endOfPathInstruction", "speed", "rotation", "space"});
  allowed.insert(allowed.end(), own);
  AllowOnly(allowed);
}

void EntryFields::AllowOnly(const std::vector<const char*>& allowed) {
  const nlohmann::json* entry = fields_.Find(Entry());
  // An entry that is absent or not an object has no members to check, so nothing is reported here.
  if (!entry || !entry->is_object()) return;
  for (auto it = entry->begin(); it != entry->end(); ++it) {
    const bool known =
        std::any_of(allowed.begin(), allowed.end(), [&](const char* name) { return it.key() == name; });
    if (!known) {
      std::string list;
      for (const char* name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
      Fail(it.key(), "is not a field of this entry (fields: " + list + ")");
      // Stops at the first unknown field, as one problem is enough to fail the file.
      return;
    }
  }
}

float EntryFields::Number(const std::string& name, double min, double max, float fallback) {
  // The range is checked in double and the result narrowed to float afterwards.
  return static_cast<float>(fields_.Number(Path(name), min, max, fallback));
}

int EntryFields::Integer(const std::string& name, int min, int max, int fallback) {
  return fields_.Integer(Path(name), min, max, fallback);
}

bool EntryFields::Boolean(const std::string& name, bool fallback) { return fields_.Boolean(Path(name), fallback); }

glm::vec3 EntryFields::Vec3(const std::string& name, const glm::vec3& fallback) {
  // The presence test comes first because the JsonFields call has no fallback parameter.
  return Has(name) ? fields_.Vec3(Path(name)) : fallback;
}

std::string EntryFields::Choice(const std::string& name, const std::vector<std::string>& choices,
                                const std::string& fallback) {
  return Has(name) ? fields_.Choice(Path(name), choices) : fallback;
}

float EntryFields::Number(const std::string& name, double min, double max) {
  return static_cast<float>(fields_.Number(Path(name), min, max));
}

int EntryFields::Integer(const std::string& name, int min, int max) { return fields_.Integer(Path(name), min, max); }

std::string EntryFields::Choice(const std::string& name, const std::vector<std::string>& choices) {
  return fields_.Choice(Path(name), choices);
}

// A string is looked up as a colour name; everything else, including an absent field, goes to the
// JsonFields reader. So "vermillion" takes the first way and [1, 0, 0] the second.
glm::vec4 EntryFields::Colour(const std::string& name) {
  const nlohmann::json* node = fields_.Find(Path(name));
  if (node && node->is_string()) {
    const std::string wanted = node->get<std::string>();
    if (std::optional<glm::vec4> colour = NamedGameplayColor(wanted)) return *colour;
    // An empty list of names is taken to mean that the list could not be read, and the message
    // says so instead of offering no choices.
    const std::string names = GameplayColorNames();
    Fail(name, "\"" + wanted + "\" is not a colour of the colour list" +
                   (names.empty() ? std::string(" (the list could not be read)") : " (colours: " + names + ")"));
    // White only fills the return value; the failure is already recorded.
    return glm::vec4(1.0f);
  }
  return fields_.Colour(Path(name));
}

std::vector<glm::vec3> EntryFields::Points(const std::string& name, size_t minimum) {
  std::vector<glm::vec3> points;
  const nlohmann::json* node = fields_.Find(Path(name));
  if (!node) {
    Fail(name, "is missing");
    return points;
  }
  if (!node->is_array() || node->size() < minimum) {
    Fail(name, "must list at least " + std::to_string(minimum) + " points [x, y, z]");
    return points;
  }
  // Elements are read by index path: point 0 of `path` in entry 3 is "objects.3.path.0". The ok()
  // test ends the loop after a bad point, so the result may then be shorter than `minimum`.
  for (size_t i = 0; i < node->size() && ok(); ++i) points.push_back(fields_.Vec3(Path(name) + "." + std::to_string(i)));
  return points;
}

std::vector<glm::vec4> EntryFields::Colours(const std::string& name, size_t minimum, size_t maximum) {
  std::vector<glm::vec4> colours;
  const nlohmann::json* node = fields_.Find(Path(name));
  if (!node) {
    Fail(name, "is missing");
    return colours;
  }
  if (!node->is_array() || node->size() < minimum || node->size() > maximum) {
    Fail(name, "must list " + std::to_string(minimum) + " to " + std::to_string(maximum) + " colours");
    return colours;
  }
  // Colour adds the prefix itself, so it gets the bare name here, where Points passes a full path.
  for (size_t i = 0; i < node->size() && ok(); ++i) colours.push_back(Colour(name + "." + std::to_string(i)));
  return colours;
}

TypeActiveTrap EntryFields::ActiveRule() {
  // Choice admits just these two spellings, so a wrong one is reported there and not silently read
  // as OneActive.
  return Choice("typeActiveTrap", {"OneActive", "AllawaysActive"}, "OneActive") == "AllawaysActive"
             ? TypeActiveTrap::AllawaysActive
             : TypeActiveTrap::OneActive;
}

engine::EndOfPathInstruction EntryFields::EndOfPath(const std::string& name) {
  const std::string rule = Choice(name, {"Loop", "Reverse", "Stop"}, "Loop");
  return rule == "Reverse" ? engine::EndOfPathInstruction::Reverse
         : rule == "Stop"  ? engine::EndOfPathInstruction::Stop
                           : engine::EndOfPathInstruction::Loop;
}

engine::Space EntryFields::SpinSpace(const std::string& name) {
  return Choice(name, {"Self", "World"}, "Self") == "World" ? engine::Space::World : engine::Space::Self;
}
