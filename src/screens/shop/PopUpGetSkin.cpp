/*
 * Gives the player a skin as soon as the popup opens: it picks one that is still locked, shows its
 * icon, unlocks it and puts it on the crowd. The button only hides the popup; the reward does not
 * wait for it.
 */
#include "screens/shop/PopUpGetSkin.h"

#include <algorithm>

#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"
#include "flow/content/TimeReward.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/SpriteLibrary.h"
#include "progression/prefs/PrefData.h"
#include "progression/skins/SkinShopRules.h"
#include "screens/common/ScreenCalls.h"
#include "ui/menus/PopupUI.h"

void PopUpGetSkin::Awake() {
  if (engine::Button* close = btnClose.get())
    close->onClick.AddListener([] { screens::Popups()->Hide<PopUpGetSkin>(nullptr); });
}

void PopUpGetSkin::OnEnable() {
  if (GameMananger::Ins) mData = GameMananger::Ins->mData;
  const std::optional<TimeReward> record =
      TimeReward::FromJson(engine::PlayerPrefs::GetString(GameMananger::KEY_Reward_Time));
  const std::vector<std::size_t> locked = skins::LockedPositions(mData);
  idRandom.reset();
  // With nothing left to unlock, idRandom stays empty and no skin is granted.
  if (locked.empty()) return;
  std::optional<std::size_t> chosen;
  // On day 1 a fixed skin is preferred, provided it is in the catalogue and still locked;
  // otherwise the draw below decides.
  if (record && record->day == 1) {
    const std::optional<std::size_t> firstDay = skins::PositionOfSkin(mData, kFirstDaySkin);
    if (firstDay && std::find(locked.begin(), locked.end(), *firstDay) != locked.end()) chosen = firstDay;
  }
  // The draw selects an entry of the list, not a catalogue position: with locked {2, 5, 7}, a draw
  // of 1 gives the item at position 5.
  if (!chosen) chosen = locked[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(locked.size())))];
  idRandom = mData.mItems[*chosen];
  const std::optional<int> number = skins::SkinNumber(*idRandom);
  if (!number) return;
  if (engine::UiImage* icon = imgTrail.get())
    icon->SetSprite(engine::SpriteLibrary::RegisterSkinIcon(*number, idRandom->look.color));
  PrefData::SetUnlockSkin(*number, true);
  PrefData::CurSKin(*number);
  if (CrowedCtrl::Ins) CrowedCtrl::Ins->ChangeSkin(*number);
}
