#include "flow/GameManangerSetup.h"

#include <string>

#include "flow/GameMananger.h"
#include "flow/content/ItemLevelContent.h"
#include "flow/content/TimeRewardsContent.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "progression/skins/SkinShopRules.h"

namespace {

// Loads one content file into `out`; on failure logs the loader's line and leaves `out` as is.
template <class Loader, class Apply>
void LoadContent(const char* relative, Loader load, Apply apply) {
  std::string error;
  if (auto content = load(engine::ContentPath(relative), error)) apply(*content);
  else engine::Debug::LogError(error);
}

}  // namespace

GameMananger* CreateGameMananger() {
  if (GameMananger::Ins != nullptr) return GameMananger::Ins;
  engine::GameObject* object = engine::GameObject::Create("GameMananger");
  object->SetActive(false);  // the fields are filled before the manager wakes
  auto* manager = object->AddComponent<GameMananger>();
  LoadContent("rewards/time_rewards.json", LoadTimeRewards, [manager](TimeRewardsContent& content) {
    manager->timeRewards = std::move(content.timeRewards);
    manager->timeClamp = content.timeClamp;
  });
  LoadContent("upgrades/item_level.json", LoadItemLevel,
              [manager](ItemLevel& table) { manager->cfgLevel = std::move(table); });
  LoadContent("skins/skins.json", LoadDataShopSkin,
              [manager](DataShopSkin& catalogue) { manager->mData = std::move(catalogue); });
  // The stored skin must name an entry of the catalogue the game now ships.
  skins::ClampStoredSkin(manager->mData);
  object->SetActive(true);
  return manager;
}
