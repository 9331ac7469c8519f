// libFuzzer target: the records kept as text in the store (the timed reward's countdown record).
// A damaged store must give a record or none, never a crash; whatever is read must write back
// as text that reads again as the same record.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "flow/content/TimeReward.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<TimeReward> record = TimeReward::FromJson(fuzz::Text(data, size));
  if (!record) return 0;
  const std::optional<TimeReward> again = TimeReward::FromJson(record->ToJson());
  if (!again) __builtin_trap();
  if (again->day != record->day || again->reward1 != record->reward1 || again->reward2 != record->reward2 ||
      again->reward3 != record->reward3 || again->indexReward != record->indexReward ||
      (std::isfinite(record->time) && again->time != record->time))
    __builtin_trap();
  return 0;
}
