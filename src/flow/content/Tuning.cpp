/*
 * Fills the Tuning from JSON, checks it and shares one copy with the game. VisitTuningFields
 * drives both uses of the field list: ParseTuning visits the fields to read and range-check
 * values, TuningTable visits them to print their documentation. ParseTuning then looks for unknown
 * names and for pairs that contradict each other. Tuning::Get feeds it the content file first and
 * the built-in text second.
 */
#include "flow/content/Tuning.h"

#include <algorithm>
#include <set>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/ContentPath.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Log.h"
#include "progression/content/ContentFile.h"

namespace {

// Names every leaf of `node` that `known` does not hold, as the first error of `fields`.
void RejectUnknown(const nlohmann::json& node, const std::string& prefix, const std::set<std::string, std::less<>>& known,
                   engine::JsonFields& fields) {
  // The walk goes down only into names already found in `known`. With "fog.start" known, "fog"
  // passes as a section, while "fog.begin" inside it is reported by its full path.
  for (auto it = node.begin(); it != node.end() && fields.ok(); ++it) {
    const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (!known.contains(path)) fields.Fail(path, "is not a tuning field");
    else if (it->is_object()) RejectUnknown(*it, path, known, fields);
  }
}

// A random draw between a fewest and a most needs the most at least as large.
void CheckRanges(const Tuning& tuning, engine::JsonFields& fields) {
  // In each row the names run most then fewest, but the values run fewest then most; a row added
  // in another order would still compile when the two values are swapped.
  struct Range {
    const char* most;
    const char* fewest;
    int fewestValue;
    int mostValue;
  };
  const Range ranges[] = {
      {"adCrowd.mostMembers", "adCrowd.fewestMembers", tuning.adCrowd.fewestMembers, tuning.adCrowd.mostMembers},
      {"adMachine.mostDiamonds", "adMachine.fewestDiamonds", tuning.adMachine.fewestDiamonds, tuning.adMachine.mostDiamonds},
  };
  for (const Range& range : ranges)
    if (fields.ok() && range.mostValue < range.fewestValue)
      fields.Fail(range.most, "is below " + std::string(range.fewest));
  // Unlike the pairs above, where equal values pass, the fog needs a real distance: start 40 with
  // end 40 is refused.
  if (fields.ok() && tuning.fog.end <= tuning.fog.start) fields.Fail("fog.end", "must be beyond fog.start");
}

}  // namespace

std::optional<Tuning> ParseTuning(const nlohmann::json& document, const std::string& name, std::string& error) {
  if (!document.is_object()) {
    error = name + ": the top level must be an object";
    return std::nullopt;
  }
  engine::JsonFields fields(document, name);
  Tuning tuning;
  std::set<std::string, std::less<>> known;
  VisitTuningFields(tuning, [&](const TuningField& field, auto& member) {
    const std::string path(field.path);
    known.insert(path);
    // The member's own type picks the reader. The upper bound is capped at the largest int because
    // converting a bigger double to int is undefined.
    if constexpr (std::is_same_v<std::decay_t<decltype(member)>, int>)
      member = fields.Integer(path, static_cast<int>(field.min), static_cast<int>(std::min(field.max, 2147483647.0)));
    else
      member = static_cast<float>(fields.Number(path, field.min, field.max));
  });
  // Sections are known too, so a misspelt section reads as one unknown field, not as many.
  for (const std::string& path : std::set<std::string, std::less<>>(known))
    known.insert(path.substr(0, path.find('.')));
  if (fields.ok()) RejectUnknown(document, "", known, fields);
  // This may run after an earlier failure, with values half read; its own ok() tests keep the
  // first error in place.
  CheckRanges(tuning, fields);
  if (!fields.ok()) {
    error = fields.error();
    return std::nullopt;
  }
  return tuning;
}

std::optional<Tuning> LoadTuning(const std::filesystem::path& file, std::string& error) {
  const std::optional<nlohmann::json> document = ReadContentFile(file, error);
  if (!document) return std::nullopt;
  return ParseTuning(*document, file.string(), error);
}

// Tries the file, then the built-in text, then the plain member defaults, so callers get a Tuning
// in each case. The choice is made at the first call and holds for the run; later edits to the
// file are not seen.
const Tuning& Tuning::Get() {
  static const Tuning tuning = [] {
    std::string error;
    if (std::optional<Tuning> loaded = LoadTuning(engine::ContentPath("gameplay/tuning.json"), error)) return *loaded;
    engine::Debug::LogError(error + " (the game uses the tuning it was built with)");
    // With exceptions switched off, broken text gives a discarded value. That is not an object, so
    // ParseTuning turns it down with an error.
    const nlohmann::json builtIn = nlohmann::json::parse(BuiltInTuningText(), nullptr, false);
    std::string builtInError;
    if (std::optional<Tuning> fallback = ParseTuning(builtIn, "built-in tuning", builtInError)) return *fallback;
    engine::Debug::LogError(builtInError);
    return Tuning{};
  }();
  return tuning;
}

std::string TuningTable() {
  std::string table = "| field | range | meaning |\n| --- | --- | --- |\n";
  // Only the member types of this object matter, to mark whole numbers; its values are not
  // printed.
  const Tuning none;
  VisitTuningFields(none, [&](const TuningField& field, const auto& member) {
    const bool whole = std::is_same_v<std::decay_t<decltype(member)>, int>;
    auto shown = [](double value) {
      // dump() writes a double of 5 as "5.0", which is cut to "5"; 0.5 stays as it is.
      std::string text = nlohmann::json(value).dump();
      if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
      return text;
    };
    const std::string range = shown(field.min) + ".." + shown(field.max);
    table += "| `" + std::string(field.path) + "` | " + (whole ? "whole, " : "") + range + " | " +
             std::string(field.meaning) + " |\n";
  });
  return table;
}
