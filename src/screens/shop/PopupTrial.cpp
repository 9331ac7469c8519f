/*
 * Picks a random locked skin on opening, shows its icon and puts it on once the video has been
 * watched. The watched video and the case with nothing locked both end in onNextLevel, which swaps
 * this panel for the win screen and pays the level reward. idRandom carries the pick from OnEnable
 * to the ad callback and is empty when nothing is locked.
 */
#include "screens/shop/PopupTrial.h"

#include "crowd/CrowedCtrl.h"
#include "flow/GameMananger.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/SpriteLibrary.h"
#include "progression/prefs/PrefData.h"
#include "progression/skins/SkinShopRules.h"
#include "screens/common/ScreenCalls.h"
#include "screens/ends/PopupWinGame.h"
#include "ui/events/EventDispatcher.h"
#include "ui/menus/PopupUI.h"

namespace {
constexpr int kLevelReward = 150;
constexpr float kCancelDelay = 2.0f;
constexpr float kCancelGrow = 0.7f;
}  // namespace

void PopupTrial::OnEnable() {
  // Shrunk to nothing on each opening, so that ShowCancel can grow it in again.
  if (engine::Button* close = btnClose.get()) close->transform().SetLocalScale(glm::vec3(0.0f));
  if (GameMananger::Ins) mData = GameMananger::Ins->mData;
  const std::vector<std::size_t> locked = skins::LockedPositions(mData);
  if (locked.empty()) {
    idRandom.reset();
    // The menu puts this panel on its stack once this hook returns; leading on from here would
    // leave it there above the win screen, so it leads on at the next routine step.
    Invoke("onNextLevel", 0.0f, [this] { onNextLevel(); });
    return;
  }
  // random indexes the list of locked positions, not the catalogue: with 3, 5 and 9 locked, a 1
  // picks item 5.
  random = world().random().Range(0, static_cast<int>(locked.size()));
  idRandom = mData.mItems[locked[static_cast<std::size_t>(random)]];
  if (engine::UiImage* icon = imgTrail.get())
    if (const std::optional<int> number = skins::SkinNumber(*idRandom))
      icon->SetSprite(engine::SpriteLibrary::RegisterSkinIcon(*number, idRandom->look.color));
  Invoke("ShowCancel", kCancelDelay, [this] { ShowCancel(); });
}

void PopupTrial::ShowCancel() {
  if (engine::Button* close = btnClose.get()) engine::Tweens::Scale(close->transform(), 1.0f, kCancelGrow).SetUpdate(true);
}

void PopupTrial::onClick() {
  const bool shown = screens::ShowGift(
      [self = engine::Ref<PopupTrial>(this)](int state, int type, int typeInGame) {
        if (PopupTrial* popup = self.get()) popup->OnCallbackAds(state, type, typeInGame);
      },
      kVideoTag);
  if (!shown) screens::Toast(screens::kNoVideo);
}

void PopupTrial::OnCallbackAds(int state, int /*type*/, int /*typeInGame*/) {
  if (state == screens::ADS_S_COM_C) {
    const std::optional<int> offered = idRandom ? skins::SkinNumber(*idRandom) : std::nullopt;
    if (!offered) return;
    const int worn = PrefData::CurSKin();
    // Only an unlocked skin is passed to CurSkinDef, so one that is itself worn on trial is not
    // recorded there. worn has to be read before CurSKin overwrites it with the offered skin.
    if (worn >= 0 && PrefData::CheckSkinUnlock(worn)) PrefData::CurSkinDef(worn);
    PrefData::CurSKin(*offered);
    if (CrowedCtrl::Ins) CrowedCtrl::Ins->ChangeSkin(*offered);
    PrefData::CountSkinTrial(kTrialLevelEnds);
    // Sent after the prefs are written, so a listener that reads them finds the trial skin.
    EventDispatcher::Instance().Dispatch(EventKey::UPDATE_ITEM_SKIN);
    onNextLevel();
  } else if (state == screens::ADS_S_NOT_COM_C) {
    screens::Toast(screens::kNotWatched);
  }
}

void PopupTrial::onNextLevel() {
  PopupUI* menu = screens::Popups();
  menu->Hide<PopupTrial>(nullptr);
  PopupWinGame* win = nullptr;
  menu->Show<PopupWinGame>(win, nullptr, PopupUI::ShowType::DissmissCurrent);
  // Only the fixed reward is added here, whether or not a win screen came up. Load is given the
  // level's diamonds as well: 12 diamonds make 162.
  GameMananger::AddCoins(kLevelReward);
  const int diamond = CrowedCtrl::Ins ? CrowedCtrl::Ins->diamond : 0;
  if (win) win->Load(diamond + kLevelReward);
}
