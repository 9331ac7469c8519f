#pragma once
// The timed-reward record of one day: the day number of the player's reward calendar, its three
// rewards (coins, or -1 for a skin), the play time counted since the last claim and the number
// of claims made. Stored as a JSON object whose members carry the field names, in field order.
#include <optional>
#include <string>
#include <string_view>

struct TimeReward {
  int day = 0;
  int reward1 = 0;
  int reward2 = 0;
  int reward3 = 0;
  float time = 0.0f;
  int indexReward = 0;

  // {"day":1,"reward1":150,"reward2":200,"reward3":-1,"time":12.5,"indexReward":0}
  std::string ToJson() const;
  // As ToJson, reusing `out`'s storage (no allocation once it has grown to fit).
  void WriteJson(std::string& out) const;
  // The record of a JSON object holding all six members with numbers of the right kind
  // (members in any order, others ignored); nullopt for anything else.
  static std::optional<TimeReward> FromJson(std::string_view text);

  bool operator==(const TimeReward&) const = default;
};
