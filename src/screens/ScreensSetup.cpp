/*
 * Assembles the screens and connects them to the level code. CreateScreens loads the tuning,
 * registers the templates, builds the HUD and attaches a ScreensProvider to it. From then on,
 * calls made through the hud, coins and popups seams arrive at that provider, which forwards them
 * to the HUD, coin manager or menu that exists at that moment. Popup requests pass through Switch,
 * which picks the popup menu, the dialog menu or the shop's own path.
 */
#include "screens/ScreensSetup.h"

#include <memory>
#include <string>

#include "flow/GameMananger.h"
#include "seams/Seams.h"
#include "screens/hud/DiamondUI.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "progression/currency/CoinsManager.h"
#include "progression/skins/SkinShopRules.h"
#include "screens/common/ScreenCalls.h"
#include "screens/common/ScreensTuning.h"
#include "screens/ends/PopUpAdsReward.h"
#include "screens/ends/PopupGameOver.h"
#include "screens/ends/PopupWinGame.h"
#include "screens/gift/GiftTuning.h"
#include "screens/gift/PopupGift.h"
#include "screens/hud/CanvasController.h"
#include "screens/dialogs/AppDialogs.h"
#include "screens/dialogs/BackKey.h"
#include "screens/dialogs/PopupPolicy.h"
#include "screens/dialogs/PopupSetting.h"
#include "screens/layout/DialogLayouts.h"
#include "screens/layout/EndScreenLayouts.h"
#include "screens/layout/GiftLayout.h"
#include "screens/layout/HudLayout.h"
#include "screens/layout/ShopLayouts.h"
#include "screens/shop/PopUpGetSkin.h"
#include "screens/shop/PopupShop.h"
#include "screens/shop/PopupTrial.h"
#include "ui/menus/DialogStack.h"
#include "ui/menus/PopupUI.h"

namespace {

constexpr auto kDismiss = PopupUI::ShowType::DissmissCurrent;
constexpr int kPreviewPixels = 512;  // the shop preview's picture, square

// Like ReadTuning below, treats a bad file as survivable: the error is logged and the struct's
// default values are used, so the screens still come up.
GiftTuning ReadGiftTuning() {
  std::string error;
  if (std::optional<GiftTuning> tuning = LoadGiftTuning(engine::ContentPath("screens/gift.json"), error)) return *tuning;
  engine::Debug::LogError(error + "; the gift box uses its built-in tuning");
  return {};
}

ScreensTuning ReadTuning() {
  std::string error;
  if (std::optional<ScreensTuning> tuning = LoadScreensTuning(engine::ContentPath("screens/tuning.json"), error))
    return *tuning;
  engine::Debug::LogError(error + "; the screens use their built-in tuning");
  return {};
}

// The menu is fetched on each call because Popups() can return a different one after a scene
// change. Hiding goes through it too, so a hide request can also create the menu.
template <class P>
void ShowOrHide(bool show) {
  if (show) screens::Popups()->Show<P>(nullptr, kDismiss);
  else screens::Popups()->Hide<P>(nullptr);
}

template <class P>
void ShowOrHideDialog(bool show) {
  if (show) screens::Dialogs()->Show<P>(nullptr, DialogStack::ShowType::DissmissCurrent);
  else screens::Dialogs()->Hide<P>(nullptr);
}

// What the level lifecycle asks of the screens: the HUD, the coin counter and the popups (the HUD
// and the home screen open theirs through it too, so they include no other screen). Lives
// on the HUD and plugs itself in while it exists.
class ScreensProvider final : public engine::Component, public IHud, public ICoins, public IPopups {
  ENGINE_COMPONENT(ScreensProvider)

 public:
  ScreensProvider() = default;
  // Copies the component base only; the three interface bases start afresh, and the seams are
  // joined in Awake rather than here.
  ScreensProvider(const ScreensProvider& other) : engine::Component(other) {}

  void Awake() override {
    Seams::Get().hud.Plug(*this);
    Seams::Get().coins.Plug(*this);
    Seams::Get().popups.Plug(*this);
  }
  // Each Plug in Awake needs its Unplug here, or a seam would be left with a provider that no
  // longer exists.
  void OnDestroy() override {
    Seams::Get().hud.Unplug(*this);
    Seams::Get().coins.Unplug(*this);
    Seams::Get().popups.Unplug(*this);
  }

  // The HUD is looked up on each call, and without one the request is dropped.
  void HideUI() override {
    if (CanvasController* hud = CanvasController::Instance()) hud->HideUI();
  }
  void AppearUI() override {
    if (CanvasController* hud = CanvasController::Instance()) hud->AppearUI();
  }
  void HideUILoading() override {
    if (CanvasController* hud = CanvasController::Instance()) hud->HideUILoading();
  }
  void AppearUILoading() override {
    if (CanvasController* hud = CanvasController::Instance()) hud->AppearUILoading();
  }
  void HideRewardTimeButton() override {
    if (CanvasController* hud = CanvasController::Instance())
      if (engine::RectTransform* button = hud->btnRewardTime.get()) button->gameObject().SetActive(false);
  }
  // Gives the origin when the HUD or its button is missing, so a caller cannot tell that case from
  // a button placed there.
  glm::vec3 RewardTimeButtonPosition() override {
    CanvasController* hud = CanvasController::Instance();
    engine::RectTransform* button = hud ? hud->btnRewardTime.get() : nullptr;
    return button ? button->transform().position() : glm::vec3(0.0f);
  }

  void AddCoins(CoinFlight flight, int amount, int cost, glm::vec3 target, glm::vec3 start,
                std::function<void()> done) override {
    CoinsManager* coins = CoinsManager::Ins;
    // The follow-up must not be lost on any branch: it runs at once without a coin manager and is
    // otherwise handed on to the flight.
    if (!coins) {
      if (done) done();
    } else if (flight == CoinFlight::Burst) {
      coins->AddCoins(amount, cost, target, start, std::move(done));
    } else {
      coins->AddCoins2(amount, cost, target, start, std::move(done));
    }
  }
  glm::vec3 TargetPosition() override { return CoinsManager::Ins ? CoinsManager::Ins->TargetPosition() : glm::vec3(0.0f); }
  // nullopt means there is no label, which differs from a label with empty text.
  std::optional<std::string> DiamondLabelText() override {
    DiamondUI* counter = DiamondUI::Ins.get();
    engine::Text* label = counter ? counter->mTxtDiamond.get() : nullptr;
    if (!label) return std::nullopt;
    return label->text;
  }
  void SetDiamondLabelText(const std::string& text) override {
    DiamondUI* counter = DiamondUI::Ins.get();
    if (engine::Text* label = counter ? counter->mTxtDiamond.get() : nullptr) label->SetText(text);
  }

  void Show(Popup popup) override { Switch(popup, true); }
  void Hide(Popup popup) override { Switch(popup, false); }
  void LoadWinGame(int reward) override {
    if (PopupWinGame* win = screens::Popups()->GetPanelByName<PopupWinGame>()) win->Load(reward);
  }

 private:
  // A new Popup value needs a case here, since the default ignores unknown ones silently.
  // PopupPolicy is the one case that goes to the dialog menu.
  static void Switch(Popup popup, bool show) {
    switch (popup) {
      case Popup::PopupWinGame: ShowOrHide<PopupWinGame>(show); break;
      case Popup::PopupTrial: ShowOrHide<PopupTrial>(show); break;
      case Popup::PopupGameOver: ShowOrHide<PopupGameOver>(show); break;
      case Popup::PopUpGetSkin: ShowOrHide<PopUpGetSkin>(show); break;
      case Popup::PopupPolicy: ShowOrHideDialog<PopupPolicy>(show); break;
      case Popup::PopupGift: ShowOrHide<PopupGift>(show); break;
      case Popup::PopupSetting: ShowOrHide<PopupSetting>(show); break;
      case Popup::PopupShop: ShowOrHideShop(show); break;
      case Popup::PopUpAdsReward: ShowOrHide<PopUpAdsReward>(show); break;
      default: break;
    }
  }

  // The shop builds its pages when it opens and turns to the worn skin's page.
  static void ShowOrHideShop(bool show) {
    // Show fills this pointer; it stays null on a hide, so the page set-up below is skipped.
    PopupShop* shop = nullptr;
    if (show) screens::Popups()->Show<PopupShop>(shop, nullptr, kDismiss);
    else screens::Popups()->Hide<PopupShop>(nullptr);
    if (!shop) return;
    shop->InitPopup();
    shop->GoToCurSkin();
  }
};

}  // namespace

CanvasController* CreateScreens() {
  // A second call returns the existing HUD before anything is registered again.
  if (CanvasController* existing = CanvasController::Instance()) return existing;
  const ScreensTuning tuning = ReadTuning();
  RegisterEndScreenTemplates(tuning);
  auto preview = std::make_shared<engine::RenderTexture>(glm::ivec2(kPreviewPixels));
  RegisterShopTemplates(preview);
  BuildCharacterRawImg(GameMananger::Ins ? GameMananger::Ins->mData : DataShopSkin{}, preview);
  RegisterDialogTemplates();
  RegisterGiftTemplate(ReadGiftTuning());
  // Runs before BuildHud, so a stale worn skin is already reset when the HUD is built. Without a
  // level manager there is no catalogue to check against.
  if (GameMananger::Ins) skins::ClampStoredSkin(GameMananger::Ins->mData);
  CanvasController* hud = BuildHud(tuning);
  // Attached to the HUD's own object, so the provider lives and unplugs with the HUD.
  hud->gameObject().AddComponent<ScreensProvider>();
  hud->gameObject().AddComponent<BackKey>();
  ConnectAppDialogs();
  return hud;
}
