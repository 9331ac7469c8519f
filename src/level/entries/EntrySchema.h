#pragma once
// One schema per level-object kind. A kind lists its own fields once, as a function over a
// visitor and the kind's settings:
//   [](auto& v, SawSettings& s) {
//     v.Path(s.motion, false);
//     v.Number("radius", "", 0.2, 3.0, s.radius);
//     v.ActiveRule(s.typeActiveTrap);
//   }
// and what a kind needs comes from that one list: the fields an entry may carry (any other is
// an error), the reader (in list order, each field checked against its range; an absent field
// keeps the settings' own value) and the kind's row of the tables in content/README.md.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "flow/levels/LevelFile.h"
#include "level/build/TrapObjects.h"
#include "level/entries/EntryFields.h"

// An upper bound: a number, or a multiple of the level's track width or length.
struct Limit {
  enum class Of { Number, TrackWidth, WideTrack, TrackLength };
  double value = 0.0;
  Of of = Of::Number;

  Limit(double number) : value(number) {}  // NOLINT: a plain number is the usual bound
  static Limit TrackWidth(double times = 1.0) { return Limit(times, Of::TrackWidth); }
  static Limit TrackLength() { return Limit(1.0, Of::TrackLength); }
  // The track's width, but at least 0.5 (room for an object on the narrowest track).
  static Limit WideTrack() { return Limit(1.0, Of::WideTrack); }

  bool OnTrack() const { return of != Of::Number; }
  double For(const LevelDefinition& level) const {
    switch (of) {
      case Of::TrackWidth: return value * level.track.width;
      case Of::WideTrack: return std::max(level.track.width, 0.5f);
      case Of::TrackLength: return level.track.length;
      case Of::Number: break;
    }
    return value;
  }
  std::string Text() const;

 private:
  Limit(double number, Of what) : value(number), of(what) {}
};

// The names of a kind's fields: its own in list order (`own`, path fields included), and in
// `All()` after those every entry has.
class SchemaNames {
 public:
  std::vector<const char*> own;
  bool activeRule = false;

  std::vector<const char*> All() const;

  void Number(const char* name, const char*, double, Limit, float&) { own.push_back(name); }
  void Required(const char* name, const char*, double, Limit, float&) { own.push_back(name); }
  void TrackWide(const char* name, const char*, double, Limit, float&) { own.push_back(name); }
  template <class E>
  void Choice(const char* name, const char*, const std::vector<std::pair<const char*, E>>&, E&) {
    own.push_back(name);
  }
  void Integer(const char* name, const char*, int, int, int&) { own.push_back(name); }
  void RequiredInteger(const char* name, const char*, int, int, int&) { own.push_back(name); }
  void FromLevel(const char* name, const char*, double, Limit, float&, float (*)(const LevelDefinition&), const char*) {
    own.push_back(name);
  }
  void FromLevel(const char* name, const char*, int, int, int&, int (*)(const LevelDefinition&), const char*) {
    own.push_back(name);
  }
  void Colour(const char* name, const char*, glm::vec4&, glm::vec4 (*)(), const char*) { own.push_back(name); }
  void RequiredColour(const char* name, const char*, glm::vec4&) { own.push_back(name); }
  void Colours(const char* name, const char*, size_t, size_t, std::vector<glm::vec4>&) { own.push_back(name); }
  template <class E>
  void RequiredChoice(const char* name, const char*, const std::vector<std::pair<const char*, E>>&, E&) {
    own.push_back(name);
  }
  template <class S, class Schema>
  void Nested(const char* name, const char*, S&, const Schema&) {
    own.push_back(name);
  }
  void Vec3Within(const char* name, const char*, float, float, glm::vec3&) { own.push_back(name); }
  void Path(PathMotion&, bool);
  void ActiveRule(TypeActiveTrap&) { activeRule = true; }
};

// Reads an entry by its schema, through EntryFields (so errors name file and field).
class SchemaReader {
 public:
  SchemaReader(EntryFields& entry, const LevelDefinition& level) : entry_(entry), level_(level) {}

  // Absent: the member's value, never above a bound that depends on the track.
  void Number(const char* name, const char*, double min, Limit max, float& member);
  void Required(const char* name, const char*, double min, Limit max, float& member);
  // Absent: the track's width.
  void TrackWide(const char* name, const char*, double min, Limit max, float& member);
  template <class E>
  void Choice(const char* name, const char*, const std::vector<std::pair<const char*, E>>& choices, E& member) {
    std::vector<std::string> names;
    std::string fallback;
    for (const auto& [text, value] : choices) {
      names.emplace_back(text);
      if (value == member) fallback = text;
    }
    const std::string chosen = entry_.Choice(name, names, fallback);
    for (const auto& [text, value] : choices)
      if (chosen == text) member = value;
  }
  void Integer(const char* name, const char*, int min, int max, int& member) {
    member = entry_.Integer(name, min, max, member);
  }
  void RequiredInteger(const char* name, const char*, int min, int max, int& member) {
    member = entry_.Integer(name, min, max);
  }
  // Absent: `fallback` of the level (the level crowd's ring spacing, say).
  void FromLevel(const char* name, const char*, double min, Limit max, float& member,
                 float (*fallback)(const LevelDefinition&), const char*) {
    member = entry_.Number(name, min, max.For(level_), fallback(level_));
  }
  void FromLevel(const char* name, const char*, int min, int max, int& member, int (*fallback)(const LevelDefinition&),
                 const char*) {
    member = entry_.Integer(name, min, max, fallback(level_));
  }
  // Absent: `fallback()` when given (read only then), else the member's value.
  void Colour(const char* name, const char*, glm::vec4& member, glm::vec4 (*fallback)(), const char*) {
    if (entry_.Has(name)) member = entry_.Colour(name);
    else if (fallback) member = fallback();
  }
  void RequiredColour(const char* name, const char*, glm::vec4& member) { member = entry_.Colour(name); }
  void Colours(const char* name, const char*, size_t min, size_t max, std::vector<glm::vec4>& member) {
    member = entry_.Colours(name, min, max);
  }
  template <class E>
  void RequiredChoice(const char* name, const char*, const std::vector<std::pair<const char*, E>>& choices, E& member) {
    std::vector<std::string> names;
    for (const auto& choice : choices) names.emplace_back(choice.first);
    const std::string chosen = entry_.Choice(name, names);
    for (const auto& [text, value] : choices)
      if (chosen == text) member = value;
  }
  // An object with fields of its own (`schema` over `member`); nothing else may be in it.
  template <class S, class Schema>
  void Nested(const char* name, const char*, S& member, const Schema& schema) {
    SchemaNames names;
    S scratch = member;
    schema(names, scratch);
    if (!entry_.Has(name)) entry_.Fail(name, "is missing (an object with " + Listed(names.own) + ")");
    EntryFields nested = entry_.Nested(name);
    nested.AllowOnly(names.own);
    SchemaReader reader(nested, level_);
    schema(reader, member);
  }
  // Absent: the member's value; each coordinate must lie within min..max.
  void Vec3Within(const char* name, const char*, float min, float max, glm::vec3& member);
  void Path(PathMotion& motion, bool required);
  // Absent: the member's value (OneActive for most kinds; every member for bosses and stairs).
  void ActiveRule(TypeActiveTrap& member) {
    if (entry_.Has("typeActiveTrap")) member = entry_.ActiveRule();
  }

 private:
  // "a, b and c".
  static std::string Listed(const std::vector<const char*>& names);

  EntryFields& entry_;
  const LevelDefinition& level_;
};

// The field column of a kind's table row: "`radius` (0.2..3, default 0.8), path fields".
class SchemaText {
 public:
  std::string Text() const;

  void Number(const char* name, const char* meaning, double min, Limit max, float& member);
  void Required(const char* name, const char* meaning, double min, Limit max, float& member);
  void TrackWide(const char* name, const char* meaning, double min, Limit max, float& member);
  template <class E>
  void Choice(const char* name, const char* meaning, const std::vector<std::pair<const char*, E>>& choices, E& member) {
    std::string list;
    std::string fallback;
    for (const auto& [text, value] : choices) {
      list += (list.empty() ? "`" : ", `") + std::string(text) + "`";
      if (value == member) fallback = text;
    }
    // A meaning says what each choice does; without one the choices are listed.
    Add(name, meaning, (*meaning ? std::string() : list + ", ") + "default `" + fallback + "`");
  }
  void Integer(const char* name, const char* meaning, int min, int max, int& member);
  void RequiredInteger(const char* name, const char* meaning, int min, int max, int&);
  void FromLevel(const char* name, const char* meaning, double min, Limit max, float&, float (*)(const LevelDefinition&),
                 const char* shownDefault);
  void FromLevel(const char* name, const char* meaning, int min, int max, int&, int (*)(const LevelDefinition&),
                 const char* shownDefault) {
    Add(name, meaning, Range(min, max) + ", default " + shownDefault);
  }
  void Colour(const char* name, const char* meaning, glm::vec4&, glm::vec4 (*)(), const char* shownDefault) {
    Add(name, meaning, std::string("a colour, default ") + shownDefault);
  }
  void Vec3Within(const char* name, const char* meaning, float min, float max, glm::vec3& member);
  void RequiredColour(const char* name, const char* meaning, glm::vec4&) { Add(name, meaning, "a colour, required"); }
  void Colours(const char* name, const char* meaning, size_t min, size_t max, std::vector<glm::vec4>&) {
    Add(name, meaning, std::to_string(min) + " to " + std::to_string(max) + " colours, required");
  }
  template <class E>
  void RequiredChoice(const char* name, const char* meaning, const std::vector<std::pair<const char*, E>>& choices, E&) {
    std::string list;
    for (const auto& choice : choices) list += (list.empty() ? "`" : ", `") + std::string(choice.first) + "`";
    Add(name, meaning, (*meaning ? std::string() : list + ", ") + "required");
  }
  template <class S, class Schema>
  void Nested(const char* name, const char* meaning, S& member, const Schema& schema) {
    SchemaNames names;
    schema(names, member);
    std::string list;
    for (const char* field : names.own) list += (list.empty() ? "" : ", ") + std::string(field);
    Add(name, meaning, "`{" + list + "}`");
  }
  void Path(PathMotion&, bool required) { path_ = required ? "path fields (`path` required)" : "path fields"; }
  void ActiveRule(TypeActiveTrap&) {}

 private:
  void Add(const char* name, const char* meaning, const std::string& what);
  static std::string Range(double min, double max);
  std::vector<std::string> parts_;
  std::string path_;
};

// Reads `Settings` by `schema`: first the names it allows, then its fields in order.
template <class Settings, class Schema>
Settings ReadBySchema(const Schema& schema, EntryFields& entry, const LevelDefinition& level) {
  Settings settings;
  SchemaNames names;
  schema(names, settings);
  entry.AllowOnly(names.All());
  SchemaReader reader(entry, level);
  schema(reader, settings);
  return settings;
}

// What content/README.md shows of a kind with a schema, and the fields it lists.
struct KindDoc {
  std::string group;  // the README table it belongs to ("traps")
  std::string kind;
  std::string what;
  std::string fields;                 // the field column
  std::vector<std::string> ownFields; // the names only, path fields included
};

// The kinds with a schema, in registration order; registering a kind again replaces its row.
class KindDocs {
 public:
  static void Add(KindDoc doc);
  static std::vector<KindDoc> Group(const std::string& group);
  // The Markdown table of `group`: kind, what it is, its own fields.
  static std::string Table(const std::string& group);
};

template <class Settings, class Schema>
KindDoc DocOf(const char* group, const std::string& kind, const char* what, const Schema& schema) {
  Settings settings;
  SchemaText text;
  schema(text, settings);
  Settings other;
  SchemaNames names;
  schema(names, other);
  return KindDoc{group, kind, what, text.Text(), std::vector<std::string>(names.own.begin(), names.own.end())};
}
