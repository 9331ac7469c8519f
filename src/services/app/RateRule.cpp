/*
 * Decides from stored counters whether a level change should bring up the rating popup, testing
 * the reasons to stay silent before it counts, so a call refused by them leaves the count alone.
 */
#include "services/app/RateRule.h"

#include "platform/storage/PlayerPrefs.h"
#include "services/config/Config.h"

using engine::PlayerPrefs;

namespace rate_rule {

bool CountAndCheck(int add, int today) {
  // With nothing stored the version reads as 100, below VS_CURR (103), so counting waits until 103
  // or higher is saved.
  if (PlayerPrefs::GetInt(Config::KEY_MAX_VER_FB, 100) < Config::VS_CURR) return false;
  if (PlayerPrefs::GetInt(Config::KEY_CHECK_RATE, 0) == 1) return false;
  if (today == PlayerPrefs::GetInt(Config::KEY_SAVE_DAY_RATE, -1)) return false;
  int count = 1;
  if (today == PlayerPrefs::GetInt(Config::KEY_SAVE_NUMBER_DATE_RATE, 0)) {
    count = add + PlayerPrefs::GetInt(Config::KEY_SAVE_NUMBER_RATE, 0);
  } else {
    PlayerPrefs::SetInt(Config::KEY_SAVE_NUMBER_DATE_RATE, today);
  }
  PlayerPrefs::SetInt(Config::KEY_SAVE_NUMBER_RATE, count);
  // With add at 1, counts 1 to 4 return false and the fifth call stores the day; later calls that
  // day stop at the day check above.
  if (count <= 4) return false;
  PlayerPrefs::SetInt(Config::KEY_SAVE_DAY_RATE, today);
  return true;
}

}  // namespace rate_rule
