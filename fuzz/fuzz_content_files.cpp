// libFuzzer target: the content files. The first byte picks the loader, the rest is the file:
// 0 tuning, 1 colours, 2 level items, 3 timed rewards, 4 skins, 5 screens' tuning, 6 an animator
// controller, 7 the gift box's tuning.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "flow/content/GameplayColors.h"
#include "flow/content/ItemLevelContent.h"
#include "flow/content/TimeRewardsContent.h"
#include "flow/content/Tuning.h"
#include "platform/anim/AnimatorControllerJson.h"
#include "progression/skins/DataShopSkin.h"
#include "screens/common/ScreensTuning.h"
#include "screens/gift/GiftTuning.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

namespace {

template <class Loaded>
void Check(const Loaded& loaded, const std::string& error) {
  if (!loaded && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fuzz::MemoryFile file(data + 1, size - 1);
  std::string error;
  switch (data[0] % 8) {
    case 0: Check(LoadTuning(file.path(), error), error); break;
    case 1: Check(LoadGameplayColors(file.path(), error), error); break;
    case 2: Check(LoadItemLevel(file.path(), error), error); break;
    case 3: Check(LoadTimeRewards(file.path(), error), error); break;
    case 4: Check(LoadDataShopSkin(file.path(), error), error); break;
    case 5: Check(LoadScreensTuning(file.path(), error), error); break;
    case 6: Check(engine::LoadAnimatorController(file.path(), &error), error); break;
    case 7: Check(LoadGiftTuning(file.path(), error), error); break;
  }
  return 0;
}
