/*
 * Turns a JSON document into a controller description and passes it to CompileController. One
 * Reader goes through the parse and holds the first fault; once it is set, further reads do
 * nothing and list loops end, so the functions need few checks of their own. This layer judges
 * shape, types and unknown keys, while ranges, duplicates and references between names are left to
 * compilation. Loading from a path adds only the file read in front of the same parse.
 */
#include "platform/anim/AnimatorControllerJson.h"

#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/text/BoundedJson.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads one JSON object field by field; the first fault is kept with its field path and every
// later read is skipped.
class Reader {
 public:
  // Empty means no fault so far; Failed rests on that.
  std::string fault;

  bool Failed() const { return !fault.empty(); }
  void Fail(const std::string& field, const std::string& problem) {
    // Later faults are dropped, so the message names the place where reading first went wrong.
    if (fault.empty()) fault = field + ": " + problem;
  }

  // Call this before reading fields from a node: Find assumes an object. It also returns false
  // when an earlier read failed, so callers can simply stop.
  bool ExpectObject(const json& node, const std::string& field, std::initializer_list<std::string_view> keys) {
    if (Failed()) return false;
    if (!node.is_object()) {
      // The root has an empty path, which would leave the message without a place.
      Fail(field.empty() ? "document" : field, "must be an object");
      return false;
    }
    for (const auto& item : node.items()) {
      bool known = false;
      for (std::string_view key : keys) known = known || item.key() == key;
      // A misspelt optional key, such as "lop" for "loop", would otherwise pass unnoticed and
      // leave the default in force.
      if (!known) {
        Fail(Join(field, item.key()), "unknown key");
        return false;
      }
    }
    return true;
  }

  // When the key is absent or the type is wrong, out keeps its value, so whatever the caller put
  // there acts as the default.
  void String(const json& node, const std::string& field, std::string_view key, std::string& out, bool required) {
    const json* value = Find(node, field, key, required);
    if (!value) return;
    if (!value->is_string()) return Fail(Join(field, key), "must be a string");
    out = value->get<std::string>();
  }

  void Number(const json& node, const std::string& field, std::string_view key, float& out, bool required) {
    const json* value = Find(node, field, key, required);
    if (!value) return;
    // Whole numbers count as well, so a length may be written as 1 or 1.0.
    if (!value->is_number()) return Fail(Join(field, key), "must be a number");
    out = value->get<float>();
  }

  void Bool(const json& node, const std::string& field, std::string_view key, bool& out) {
    const json* value = Find(node, field, key, false);
    if (!value) return;
    if (!value->is_boolean()) return Fail(Join(field, key), "must be true or false");
    out = value->get<bool>();
  }

  // The array under `key` (absent reads as empty), or nullptr on a fault.
  const json* Array(const json& node, const std::string& field, std::string_view key) {
    // Static because a pointer to it is returned and must outlive the call.
    static const json kEmpty = json::array();
    const json* value = Find(node, field, key, false);
    // Find returns null both for an absent key and for a fault; only the absent key may read as an
    // empty array.
    if (Failed()) return nullptr;
    if (!value) return &kEmpty;
    if (!value->is_array()) {
      Fail(Join(field, key), "must be an array");
      return nullptr;
    }
    return value;
  }

  // "states[2]" and "length" give "states[2].length"; at the root the key stands alone.
  static std::string Join(const std::string& field, std::string_view key) {
    return field.empty() ? std::string(key) : field + "." + std::string(key);
  }
  static std::string Item(const std::string& field, std::string_view key, size_t index) {
    return Join(field, key) + "[" + std::to_string(index) + "]";
  }

 private:
  const json* Find(const json& node, const std::string& field, std::string_view key, bool required) {
    if (Failed()) return nullptr;
    // A key holding JSON null counts as present, so it fails the caller's type check instead of
    // taking the default.
    auto it = node.find(key);
    if (it == node.end()) {
      if (required) Fail(Join(field, key), "is missing");
      return nullptr;
    }
    // Points into the document, so it is valid only while the document lives unchanged.
    return &*it;
  }
};

void ReadParameter(Reader& r, const json& node, const std::string& field, AnimatorController& c) {
  if (!r.ExpectObject(node, field, {"name", "type", "default"})) return;
  AnimatorController::Parameter p;
  // An omitted type means a bool parameter.
  std::string type = "bool";
  r.String(node, field, "name", p.name, true);
  r.String(node, field, "type", type, false);
  r.Bool(node, field, "default", p.defaultValue);
  // After a fault, p may be only partly filled and must not reach the list.
  if (r.Failed()) return;
  if (type == "bool") {
    p.type = AnimatorParameterType::Bool;
  } else if (type == "trigger") {
    p.type = AnimatorParameterType::Trigger;
    // AddTrigger has no way to ask for a set trigger either; only an explicit true is refused,
    // false is accepted.
    if (p.defaultValue) return r.Fail(field + ".default", "a trigger starts unset");
  } else {
    return r.Fail(field + ".type", "must be \"bool\" or \"trigger\", not \"" + type + "\"");
  }
  c.parameters.push_back(std::move(p));
}

void ReadState(Reader& r, const json& node, const std::string& field, AnimatorController& c) {
  if (!r.ExpectObject(node, field, {"name", "length", "loop", "speed", "events"})) return;
  AnimatorController::State s;
  // Name and length must be given; loop and speed fall back to the State defaults, true and 1.
  r.String(node, field, "name", s.name, true);
  r.Number(node, field, "length", s.length, true);
  r.Bool(node, field, "loop", s.loop);
  r.Number(node, field, "speed", s.speed, false);
  const json* events = r.Array(node, field, "events");
  if (!events) return;
  // The loop also stops at the first fault, and the test at the end then drops the whole state.
  for (size_t i = 0; i < events->size() && !r.Failed(); ++i) {
    const std::string eventField = Reader::Item(field, "events", i);
    const json& e = (*events)[i];
    if (!r.ExpectObject(e, eventField, {"time", "name"})) return;
    AnimatorController::Event event;
    r.Number(e, eventField, "time", event.normalizedTime, true);
    r.String(e, eventField, "name", event.name, true);
    s.events.push_back(std::move(event));
  }
  if (!r.Failed()) c.states.push_back(std::move(s));
}

void ReadTransition(Reader& r, const json& node, const std::string& field, AnimatorController& c) {
  if (!r.ExpectObject(node, field, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"})) return;
  AnimatorController::Transition t;
  // Names are stored as text only, so a transition may mention a state that does not exist until
  // CompileController looks it up. "*" comes through here unchanged.
  r.String(node, field, "from", t.from, true);
  r.String(node, field, "to", t.to, true);
  r.Bool(node, field, "canTransitionToSelf", t.canTransitionToSelf);
  // Absence has to stay distinct from 0: without the key the optional stays empty and only
  // conditions count, while 0 is a real exit time.
  if (node.contains("exitTime")) {
    float exitTime = 0.0f;
    r.Number(node, field, "exitTime", exitTime, true);
    t.exitTime = exitTime;
  }
  const json* conditions = r.Array(node, field, "conditions");
  if (!conditions) return;
  for (size_t i = 0; i < conditions->size() && !r.Failed(); ++i) {
    const std::string conditionField = Reader::Item(field, "conditions", i);
    const json& k = (*conditions)[i];
    if (!r.ExpectObject(k, conditionField, {"parameter", "value"})) return;
    AnimatorController::Condition condition;
    r.String(k, conditionField, "parameter", condition.parameter, true);
    // An omitted value keeps the Condition default, so naming just the parameter asks for it to be
    // true or set.
    r.Bool(k, conditionField, "value", condition.value);
    t.conditions.push_back(std::move(condition));
  }
  if (!r.Failed()) c.transitions.push_back(std::move(t));
}

template <class ReadItem>
void ReadList(Reader& r, const json& document, std::string_view key, ReadItem read, AnimatorController& c) {
  const json* list = r.Array(document, "", key);
  if (!list) return;
  // The empty parent path makes items read as "states[0]", and nested fields build on that.
  for (size_t i = 0; i < list->size() && !r.Failed(); ++i) read(r, (*list)[i], Reader::Item("", key, i), c);
}

// Writes the same wording as CompileController, so callers get one message format from both
// stages. It returns null so that a failing parse can end in a single statement.
std::shared_ptr<const AnimatorController> Report(std::string_view source, const std::string& fault,
                                                 std::string* error) {
  std::string text = std::string(source) + ": " + fault;
  Debug::LogError("Animator controller " + text);
  if (error) *error = std::move(text);
  return nullptr;
}

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(const json& document, std::string_view source,
                                                                  std::string* error) {
  Reader r;
  AnimatorController c;
  if (r.ExpectObject(document, "", {"name", "parameters", "defaultState", "states", "transitions"})) {
    // The order decides only which fault is found first; the lists do not depend on each other
    // until names are resolved.
    r.String(document, "", "name", c.name, false);
    r.String(document, "", "defaultState", c.defaultState, false);
    ReadList(r, document, "parameters", ReadParameter, c);
    ReadList(r, document, "states", ReadState, c);
    ReadList(r, document, "transitions", ReadTransition, c);
  }
  if (r.Failed()) return Report(source, r.fault, error);
  // Animator puts the controller's name in its error lines, so an unnamed one takes its source,
  // which is the path for a loaded file.
  if (c.name.empty()) c.name = std::string(source);
  return CompileController(std::move(c), source, error);
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path, std::string* error) {
  std::string failure;
  std::optional<json> document = ReadBoundedJsonFile(path, JsonInput::ContentFile, failure);
  // Nothing has been parsed at this point, so the reader's own failure text is logged and handed
  // on in place of a field path.
  if (!document) {
    Debug::LogError("Animator controller " + failure);
    if (error) *error = std::move(failure);
    return nullptr;
  }
  return ParseAnimatorController(*document, path, error);
}

}  // namespace engine
