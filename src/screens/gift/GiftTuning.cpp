/*
 * Reads the gift tuning from JSON, refusing the whole document when a field is wrong, and maps a
 * draw to its prize. Rows that are accepted have strictly rising bounds ending at 100, which lets
 * PrizeFor take the first row that fits.
 */
#include "screens/gift/GiftTuning.h"

#include "progression/content/ContentFile.h"

namespace {
constexpr int kMostBanks = 12;
constexpr int kMostCoins = 1'000'000;
}  // namespace

// With bounds 50, 80 and 100, a draw of 50 wins the first prize and 50.1 the second. A draw above
// the last bound gets the last prize, and an empty table gives 0.
int GiftTuning::PrizeFor(float r) const {
  for (const GiftPrize& prize : prizes)
    if (r <= prize.upTo) return prize.coins;
  return prizes.empty() ? 0 : prizes.back().coins;
}

std::optional<GiftTuning> ParseGiftTuning(const nlohmann::json& document, const std::string& name, std::string& error) {
  engine::JsonFields fields(document, name);
  GiftTuning tuning;
  tuning.banks = fields.Integer("banks", 1, kMostBanks);
  tuning.coinIcons = fields.Integer("coinIcons", 0, 100);
  tuning.nextLevelDelay = static_cast<float>(fields.Number("nextLevel.delay", 0.0, 60.0));
  tuning.nextLevelGrow = static_cast<float>(fields.Number("nextLevel.grow", 0.0, 60.0));
  tuning.prizes.clear();
  const std::size_t count = fields.ok() ? ContentArraySize(fields, "prizes") : 0;
  float previous = 0.0f;
  // Stops at the first failure, so later rows are not read once the document is refused.
  for (std::size_t i = 0; i < count && fields.ok(); ++i) {
    const std::string where = "prizes." + std::to_string(i);
    GiftPrize prize;
    prize.upTo = static_cast<float>(fields.Number(where + ".upTo", 0.0, 100.0));
    prize.coins = fields.Integer(where + ".coins", 0, kMostCoins);
    // The first row has no bound before it and may be 0; after that an equal bound is refused,
    // since its row could never be drawn.
    if (fields.ok() && i > 0 && prize.upTo <= previous)
      fields.Fail(where + ".upTo", "must be above the bound before it (" + std::to_string(previous) + ")");
    if (fields.ok() && i + 1 == count && prize.upTo != 100.0f)
      fields.Fail(where + ".upTo", "the last bound must be 100, so every draw wins a prize");
    previous = prize.upTo;
    tuning.prizes.push_back(prize);
  }
  if (!fields.ok()) {
    error = fields.error();
    return std::nullopt;
  }
  return tuning;
}

std::optional<GiftTuning> LoadGiftTuning(const std::filesystem::path& file, std::string& error) {
  const std::optional<nlohmann::json> document = ReadContentFile(file, error);
  if (!document) return std::nullopt;
  return ParseGiftTuning(*document, file.string(), error);
}
