/*
 * Reads the screens' tuning and checks it in two steps: each number against its own range, then
 * the minimums against their maximums. One failure rejects the whole file, so a caller does not
 * get a mix of file values and defaults.
 */
#include "screens/common/ScreensTuning.h"

#include "progression/content/ContentFile.h"

std::optional<ScreensTuning> LoadScreensTuning(const std::filesystem::path& file, std::string& error) {
  const std::optional<nlohmann::json> document = ReadContentFile(file, error);
  if (!document) return std::nullopt;
  engine::JsonFields fields(*document, file.string());
  ScreensTuning tuning;
  tuning.maxCoins = fields.Integer("coins.maxCoins", 0, 500);
  tuning.minAnimDuration = static_cast<float>(fields.Number("coins.minAnimDuration", 0.0, 10.0));
  tuning.maxAnimDuration = static_cast<float>(fields.Number("coins.maxAnimDuration", 0.0, 10.0));
  tuning.minMove = static_cast<float>(fields.Number("coins.minMove", 0.0, 10.0));
  tuning.maxMove = static_cast<float>(fields.Number("coins.maxMove", 0.0, 10.0));
  tuning.spread = static_cast<float>(fields.Number("coins.spread", 0.0, 2000.0));
  tuning.arrowAmplitude = static_cast<float>(fields.Number("arrow.amplitude", 1.0, 180.0));
  tuning.arrowPeriod = static_cast<float>(fields.Number("arrow.period", 0.05, 60.0));
  // The pairs are compared only while the single values have passed. Equal bounds are accepted; a
  // minimum of 0.9 against a maximum of 0.85 is refused.
  if (fields.ok() && tuning.minAnimDuration > tuning.maxAnimDuration)
    fields.Fail("coins.minAnimDuration", "must not be above coins.maxAnimDuration");
  if (fields.ok() && tuning.minMove > tuning.maxMove) fields.Fail("coins.minMove", "must not be above coins.maxMove");
  if (!fields.ok()) {
    error = fields.error();
    return std::nullopt;
  }
  return tuning;
}
