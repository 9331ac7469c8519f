/*
 * Reads the two upgrade lists into one ItemLevel, or into nothing when a value breaks a rule.
 * LoadItemLevel passes one JsonFields through both readers, so a failure among the incomes also
 * keeps the runner rows from being read. The two readers share the checks for level order and
 * cost.
 */
#include "flow/content/ItemLevelContent.h"

#include <limits>

#include "platform/core/JsonFields.h"
#include "progression/content/ContentFile.h"

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

// Rows list the levels 1, 2, 3 ... in order: row i describes level i + 1.
int ReadLevel(engine::JsonFields& fields, const std::string& where, std::size_t index) {
  const int expected = static_cast<int>(index) + 1;
  // The whole int range is let through so that a wrong level, even a negative one, gets the
  // message below: index 2 expects 3, and a 4 there is reported as "got 4".
  const int level = fields.Integer(where + ".level", std::numeric_limits<int>::min(), kMaxInt);
  if (fields.ok() && level != expected)
    fields.Fail(where + ".level", "must be " + std::to_string(expected) +
                                      " (levels run 1, 2, 3 ... in list order; got " + std::to_string(level) + ")");
  return level;
}

// -1 marks a step bought by video; anything else is a coin cost of 0 or more.
double ReadCost(engine::JsonFields& fields, const std::string& path, bool whole) {
  // A double holds each int exactly, so one return type serves whole and fractional costs.
  const double cost = whole ? fields.Integer(path, -1, kMaxInt) : fields.Number(path, -1.0, kMaxInt);
  // The range above still admits values between -1 and 0, such as -0.5; they are refused here.
  // Comparing with -1.0 is exact, as that value has no rounding.
  if (fields.ok() && cost < 0.0 && cost != -1.0)
    fields.Fail(path, "must be -1 (by video) or a coin cost of 0 or more");
  return cost;
}

void ReadIncomes(engine::JsonFields& fields, ItemLevel& table) {
  const std::size_t count = ContentArraySize(fields, "rewardIncomes");
  // A row that fails is still appended, but the loop ends there and LoadItemLevel drops the whole
  // table.
  for (std::size_t i = 0; i < count && fields.ok(); ++i) {
    const std::string where = "rewardIncomes." + std::to_string(i);
    RewardIncome row;
    row.level = ReadLevel(fields, where, i);
    row.bonus = static_cast<float>(fields.Number(where + ".bonus", 0.0, 1e6));
    row.cost = static_cast<float>(ReadCost(fields, where + ".cost", false));
    table.rewardIncomes.push_back(row);
  }
}

void ReadRunners(engine::JsonFields& fields, ItemLevel& table) {
  const std::size_t count = ContentArraySize(fields, "rewardRunner");
  for (std::size_t i = 0; i < count && fields.ok(); ++i) {
    const std::string where = "rewardRunner." + std::to_string(i);
    RewardRunner row;
    row.level = ReadLevel(fields, where, i);
    // The cast loses nothing, because `true` made ReadCost take a whole number.
    row.cost = static_cast<int>(ReadCost(fields, where + ".cost", true));
    row.amountRunner = fields.Integer(where + ".amountRunner", 1, kMaxInt);
    table.rewardRunner.push_back(row);
  }
}

}  // namespace

std::optional<ItemLevel> LoadItemLevel(const std::filesystem::path& file, std::string& error) {
  const std::optional<nlohmann::json> document = ReadContentFile(file, error);
  if (!document) return std::nullopt;
  engine::JsonFields fields(*document, file.string());
  ItemLevel table;
  ReadIncomes(fields, table);
  ReadRunners(fields, table);
  if (!fields.ok()) {
    error = fields.error();
    return std::nullopt;
  }
  return table;
}
