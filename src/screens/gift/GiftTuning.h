#pragma once
// The numbers a designer tunes on the gift box: how many piggy banks it shows, the prize table
// (each prize won by a draw r in 0..100 up to and including its bound, the last bound 100), the
// coin icons flown per opened bank, and when and how fast the next-level button grows in. Read
// from content/screens/gift.json.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct GiftPrize {
  float upTo = 100.0f;  // draws above the previous bound and up to this one win `coins`
  int coins = 0;
};

struct GiftTuning {
  int banks = 3;
  std::vector<GiftPrize> prizes{{11.6f, 400}, {19.2f, 300}, {61.6f, 200}, {100.0f, 100}};
  int coinIcons = 10;
  float nextLevelDelay = 0.5f;  // seconds after the free opening before the button grows
  float nextLevelGrow = 1.0f;   // seconds it takes to grow to full size

  // The prize of draw `r` (0..100): the first row whose bound is at or above it.
  int PrizeFor(float r) const;
};

// The tuning of `file`; nullopt with `error` set to one line naming the file and the field
// ("prizes.2.upTo: ...") when it cannot be read, a value is missing or out of range, the bounds
// do not rise, or the last bound is not 100.
std::optional<GiftTuning> LoadGiftTuning(const std::filesystem::path& file, std::string& error);
// As LoadGiftTuning, for a document already read (`name` names it in errors).
std::optional<GiftTuning> ParseGiftTuning(const nlohmann::json& document, const std::string& name, std::string& error);
