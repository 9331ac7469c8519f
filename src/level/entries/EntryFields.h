#pragma once
// Reads the fields of one object entry of a level file, under its path ("objects.3."), with
// the checks of JsonFields: the first problem is kept as one line naming file and field. The
// same reader serves the level file's check (over the whole file) and the builder (over the
// entry alone), so both always agree on what an entry means.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "level/Obs.h"
#include "platform/core/JsonFields.h"
#include "platform/path/EndOfPathInstruction.h"
#include "platform/scene/Transform.h"

class EntryFields {
 public:
  // `prefix` is the entry's path with a trailing dot ("objects.3.").
  EntryFields(engine::JsonFields& fields, std::string prefix) : fields_(fields), prefix_(std::move(prefix)) {}

  bool ok() const { return fields_.ok(); }
  void Fail(const std::string& name, const std::string& what) { fields_.Fail(Path(name), what); }
  bool Has(const std::string& name) const { return fields_.Has(Path(name)); }
  // The reader for a nested object ("portIncre").
  EntryFields Nested(const std::string& name) const { return EntryFields(fields_, Path(name) + "."); }

  // Fails on any member of the entry (or of this nested object) not in `allowed`: a misspelt
  // field would otherwise be ignored without a word.
  void AllowOnly(std::initializer_list<const char*> allowed) { AllowOnly(std::vector<const char*>(allowed)); }
  void AllowOnly(const std::vector<const char*>& allowed);
  // AllowOnly with the fields every entry has (kind, distance, offset, typeActiveTrap), those
  // of path traps when `pathFields` is set, and the kind's `own`.
  void AllowEntryFields(std::initializer_list<const char*> own, bool pathFields = false);

  // Optional fields: the fallback when absent, an error when present but wrong.
  float Number(const std::string& name, double min, double max, float fallback);
  int Integer(const std::string& name, int min, int max, int fallback);
  bool Boolean(const std::string& name, bool fallback);
  glm::vec3 Vec3(const std::string& name, const glm::vec3& fallback);
  std::string Choice(const std::string& name, const std::vector<std::string>& choices, const std::string& fallback);
  // Required.
  float Number(const std::string& name, double min, double max);
  int Integer(const std::string& name, int min, int max);
  std::string Choice(const std::string& name, const std::vector<std::string>& choices);
  // A colour: a name of the level's colour list ("vermillion") or [r, g, b] / [r, g, b, a].
  glm::vec4 Colour(const std::string& name);
  // A list of at least `minimum` points [x, y, z].
  std::vector<glm::vec3> Points(const std::string& name, size_t minimum);
  // A list of `minimum`..`maximum` colours.
  std::vector<glm::vec4> Colours(const std::string& name, size_t minimum, size_t maximum);

  // Shared fields of every kind.
  // "typeActiveTrap": "OneActive" (default) | "AllawaysActive".
  TypeActiveTrap ActiveRule();
  // "endOfPathInstruction": "Loop" (default) | "Reverse" | "Stop".
  engine::EndOfPathInstruction EndOfPath(const std::string& name);
  // "space": "Self" (default) | "World".
  engine::Space SpinSpace(const std::string& name);

 private:
  std::string Path(const std::string& name) const { return prefix_ + name; }
  std::string Entry() const { return prefix_.substr(0, prefix_.size() - 1); }

  engine::JsonFields& fields_;
  std::string prefix_;
};
