/*
 * Converts the current time to local time; a failed conversion gives 1.
 */
#include "flow/DayOfMonth.h"

#include <ctime>

int LocalDayOfMonth() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 1;
  return local.tm_mday;
}
