/*
 * Turns a timed-reward record into JSON text and back. WriteJson builds the text by hand in the
 * caller's buffer, and ToJson wraps it for a one-off string. FromJson yields a record only when
 * all six members pass their type checks, so the member names here and there must stay the same.
 */
#include "flow/content/TimeReward.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/text/BoundedJson.h"

namespace {

// to_chars ignores the locale and writes the shortest text that reads back as the same value; 32
// characters hold any int or float, so the result code is not looked at.
template <class T>
void Append(std::string& out, T value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// A number written with a fraction, such as 150.0, is parsed as floating point and refused.
std::optional<int> IntMember(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::string TimeReward::ToJson() const {
  std::string text;
  WriteJson(text);
  return text;
}

void TimeReward::WriteJson(std::string& out) const {
  out.clear();
  out += "{\"day\":";
  Append(out, day);
  out += ",\"reward1\":";
  Append(out, reward1);
  out += ",\"reward2\":";
  Append(out, reward2);
  out += ",\"reward3\":";
  Append(out, reward3);
  out += ",\"time\":";
  Append(out, std::isfinite(time) ? time : 0.0f);  // JSON has no NaN or infinity
  out += ",\"indexReward\":";
  Append(out, indexReward);
  out += '}';
}

std::optional<TimeReward> TimeReward::FromJson(std::string_view text) {
  std::string error;
  const std::optional<nlohmann::json> parsed =
      engine::ParseBoundedJson(text, "saved time reward", engine::JsonInput::SavedRecord, error);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const nlohmann::json& object = *parsed;
  const auto time = object.find("time");
  // Any kind of number will do here, since Append writes a time of 12.0 as "12", which comes back
  // as an integer.
  if (time == object.end() || !time->is_number()) return std::nullopt;
  const auto day = IntMember(object, "day");
  const auto reward1 = IntMember(object, "reward1");
  const auto reward2 = IntMember(object, "reward2");
  const auto reward3 = IntMember(object, "reward3");
  const auto indexReward = IntMember(object, "indexReward");
  if (!day || !reward1 || !reward2 || !reward3 || !indexReward) return std::nullopt;
  return TimeReward{*day, *reward1, *reward2, *reward3, time->get<float>(), *indexReward};
}
