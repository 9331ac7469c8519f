/*
 * Gives one schema several uses: its calls can collect the allowed field names, read an entry into
 * a settings object, or describe the fields as text. The three visitor types therefore offer the
 * same calls, and a new kind of field has to be added to each of them. A Limit may depend on the
 * level, so the reader resolves it to a number while the text names it in words. KindDocs gathers
 * the resulting descriptions in one list guarded by a mutex.
 */
#include "level/entries/EntrySchema.h"

#include <algorithm>
#include <charconv>
#include <mutex>

namespace {

// Without a precision to_chars writes the shortest text that reads back as the same value, so a
// float 0.1 shows as "0.1" and not with its rounding digits. The 32 characters suffice for every
// int, float and double in that form.
template <class T>
std::string Shown(T value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

std::string Limit::Text() const {
  if (of == Of::TrackLength) return "the track's length";
  if (of == Of::WideTrack) return "track width";
  // A factor of 1 is left out: 1 gives "track width", 0.5 gives "0.5 × track width".
  if (of == Of::TrackWidth) return value == 1.0 ? "track width" : Shown(value) + " × track width";
  return Shown(value);
}

std::vector<const char*> SchemaNames::All() const {
  std::vector<const char*> all{"kind", "distance", "offset"};
  if (activeRule) all.push_back("typeActiveTrap");
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

void SchemaNames::Path(PathMotion&, bool) {
  // Placed in front of the names gathered so far, so the path fields lead the kind's own wherever
  // the schema makes this call.
  own.insert(own.begin(), {"path", "closed", "endOfPathInstruction", "speed", "rotation", "space"});
}

void SchemaReader::Number(const char* name, const char*, double min, Limit max, float& member) {
  const double top = max.For(level_);
  // A default may exceed a limit that depends on the track: with a default of 5 and a limit of 3
  // the fallback is 3, so an entry that omits the field does not fail. Fixed limits get no such
  // cut, so there the default itself must lie in range.
  const float fallback = max.OnTrack() ? std::min(member, static_cast<float>(top)) : member;
  member = entry_.Number(name, min, top, fallback);
}

void SchemaReader::Required(const char* name, const char*, double min, Limit max, float& member) {
  member = entry_.Number(name, min, max.For(level_));
}

void SchemaReader::TrackWide(const char* name, const char*, double min, Limit max, float& member) {
  member = entry_.Number(name, min, max.For(level_), level_.track.width);
}

void SchemaReader::Path(PathMotion& motion, bool required) {
  // An optional path that is absent leaves `motion.path` as it was; a required one is asked for
  // regardless, so that Points reports it missing. Two points are the least that make a path.
  if (required || entry_.Has("path")) motion.path = entry_.Points("path", 2);
  motion.closed = entry_.Boolean("closed", false);
  motion.endOfPathInstruction = entry_.EndOfPath("endOfPathInstruction");
  motion.speed = entry_.Number("speed", 0.0, 100.0, motion.speed);
  motion.rotation = entry_.Vec3("rotation", motion.rotation);
  motion.space = entry_.SpinSpace("space");
}

void SchemaReader::Vec3Within(const char* name, const char*, float min, float max, glm::vec3& member) {
  member = entry_.Vec3(name, member);
  // Checks the default as well as a value from the file, and reports the first axis out of range.
  // The member keeps the rejected value.
  for (int axis = 0; axis < 3; ++axis)
    if (member[axis] < min || member[axis] > max) {
      entry_.Fail(name, "has a coordinate outside " + Shown(min) + ".." + Shown(max));
      return;
    }
}

// Joins names as in a sentence: a, b, c becomes "a, b and c", and a single name stands alone.
std::string SchemaReader::Listed(const std::vector<const char*>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
  return text;
}

std::string SchemaText::Range(double min, double max) { return Shown(min) + ".." + Shown(max); }

void SchemaText::Integer(const char* name, const char* meaning, int min, int max, int& member) {
  // Prints the member's present value as the default, so the settings object must not have been
  // filled from an entry beforehand.
  Add(name, meaning, Range(min, max) + ", default " + Shown(member));
}

void SchemaText::RequiredInteger(const char* name, const char* meaning, int min, int max, int&) {
  Add(name, meaning, Range(min, max) + ", required");
}

void SchemaText::FromLevel(const char* name, const char* meaning, double min, Limit max, float&,
                           float (*)(const LevelDefinition&), const char* shownDefault) {
  Add(name, meaning, Shown(min) + ".." + max.Text() + ", default " + shownDefault);
}

void SchemaText::Vec3Within(const char* name, const char* meaning, float min, float max, glm::vec3& member) {
  Add(name, meaning,
      "`[x, y, z]`, each " + Range(min, max) + ", default [" + Shown(member.x) + ", " + Shown(member.y) + ", " +
          Shown(member.z) + "]");
}

// Builds one part, such as "`amountEnemy` (members; 0 still stands one man, 0..1000, required)".
// An empty meaning is dropped with its comma; `meaning` must not be null, as it is dereferenced.
void SchemaText::Add(const char* name, const char* meaning, const std::string& what) {
  std::string part = "`";
  part.append(name).append("` (");
  if (*meaning) part.append(meaning).append(", ");
  part.append(what).append(")");
  parts_.push_back(std::move(part));
}

void SchemaText::Number(const char* name, const char* meaning, double min, Limit max, float& member) {
  Add(name, meaning, Shown(min) + ".." + max.Text() + ", default " + Shown(member));
}

void SchemaText::Required(const char* name, const char* meaning, double min, Limit max, float&) {
  Add(name, meaning, Shown(min) + ".." + max.Text() + ", required");
}

void SchemaText::TrackWide(const char* name, const char* meaning, double min, Limit max, float&) {
  Add(name, meaning, Shown(min) + ".." + max.Text() + ", default the track width");
}

std::string SchemaText::Text() const {
  std::string text;
  for (const std::string& part : parts_) text += (text.empty() ? "" : ", ") + part;
  // The path description goes last, whatever its place in the schema.
  if (!path_.empty()) text += (text.empty() ? "" : ", ") + path_;
  return text.empty() ? "—" : text;
}

namespace {

struct DocList {
  std::mutex mutex;
  std::vector<KindDoc> docs;
};

// Created on first use, so kinds can be registered during static initialisation whatever the order
// of the source files.
DocList& Docs() {
  static DocList list;
  return list;
}

}  // namespace

void KindDocs::Add(KindDoc doc) {
  DocList& list = Docs();
  std::lock_guard lock(list.mutex);
  // Kinds are matched by name alone, across groups: a second kind of the same name in another
  // group takes over the first one's row.
  for (KindDoc& known : list.docs)
    if (known.kind == doc.kind) {
      known = std::move(doc);
      return;
    }
  list.docs.push_back(std::move(doc));
}

// Returns copies, so the caller can go through them after the lock is released.
std::vector<KindDoc> KindDocs::Group(const std::string& group) {
  DocList& list = Docs();
  std::lock_guard lock(list.mutex);
  std::vector<KindDoc> found;
  for (const KindDoc& doc : list.docs)
    if (doc.group == group) found.push_back(doc);
  return found;
}

std::string KindDocs::Table(const std::string& group) {
  std::string table = "| kind | what it is | its own fields |\n| --- | --- | --- |\n";
  // Group takes the lock itself; holding it here as well would deadlock, since the mutex is not
  // recursive.
  for (const KindDoc& doc : Group(group)) table += "| `" + doc.kind + "` | " + doc.what + " | " + doc.fields + " |\n";
  return table;
}
