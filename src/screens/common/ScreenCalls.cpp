/*
 * Finds or builds the popup and dialog menus of the loaded scene and forwards the screens'
 * requests for toasts, sounds, ads and coin flights. Popups and Dialogs both go through
 * MenuOfScene, which keeps one reference per menu and calls MakeMenuCanvas when the scene has
 * none. Layout measures are worked out from the current screen on each call, so they follow a
 * change of size.
 */
#include "screens/common/ScreenCalls.h"

#include <algorithm>
#include <string>

#include "audio/AudioMananger.h"
#include "seams/Seams.h"
#include "platform/input/Input.h"
#include "progression/currency/CoinsManager.h"
#include "ui/events/EventDispatcher.h"
#include "ui/menus/DialogStack.h"
#include "ui/menus/PopupUI.h"
#include "ui/notices/TxtNotification.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

namespace screens {

namespace {

constexpr int kDialogsSortOrder = 100;  // above the popups (0), the coin counter and the toast

// A menu's canvas in design units of the 1080 x 1920 reference, so its panels lay out like the
// popups; the menu's own Instance() would take the screen's pixels as the reference.
template <class M>
void MakeMenuCanvas(const char* name, int sortOrder) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->AddComponent<M>();
  object->AddComponent<engine::GraphicRaycaster>();
  object->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080.0f, 1920.0f};
  // Picks the axis with the smaller scale: 1080 x 2400 gives 1 against 1.25, so 0; 1440 x 1920
  // gives 1.33 against 1, so 1.
  scaler->matchWidthOrHeight = ScaleX() < ScaleY() ? 0.0f : 1.0f;
}

// The caller's static reference is refilled whenever it gives null. The canvas must be made before
// Instance() is asked, since Instance() would otherwise set up a menu with another reference size.
template <class M>
M* MenuOfScene(engine::Ref<M>& made, const char* name, int sortOrder) {
  if (M* menu = made.get()) return menu;
  if (engine::World::Current().FindObjectsOfType<M>().empty()) MakeMenuCanvas<M>(name, sortOrder);
  made = M::Instance();
  return made.get();
}

}  // namespace

PopupUI* Popups() {
  static engine::Ref<PopupUI> made;
  return MenuOfScene(made, "PopupUI", 0);
}

DialogStack* Dialogs() {
  static engine::Ref<DialogStack> made;
  return MenuOfScene(made, "DialogStack", kDialogsSortOrder);
}

// The search must come before Popups(), which would create the very menu being asked about.
PopupUI* PopupsIfAny() { return engine::World::Current().FindObjectsOfType<PopupUI>().empty() ? nullptr : Popups(); }

DialogStack* DialogsIfAny() {
  return engine::World::Current().FindObjectsOfType<DialogStack>().empty() ? nullptr : Dialogs();
}

void Toast(std::string_view text) {
  if (TxtNotification* toast = TxtNotification::Instance.get()) toast->Initialized(std::string(text));
}

void PlaySound(std::string_view name) {
  if (AudioMananger::Ins) AudioMananger::Ins->PlaySound(name);
}

bool ShowGift(DelegateShowAdsCb callback, int typeInGame) {
  return Seams::Get().ads->ShowGift(std::move(callback), typeInGame);
}

bool ShowFull(DelegateShowAdsCb callback, bool isRequest, int typeInGame) {
  // Guards against an empty std::function, which throws when called.
  if (!callback) callback = [](int, int, int) {};
  return Seams::Get().ads->ShowFull(std::move(callback), isRequest, typeInGame);
}

void FlyCoins(int icons, glm::vec3 from, std::function<void()> done) {
  if (CoinsManager* coins = CoinsManager::Ins) {
    coins->AddCoins(icons, 10, coins->TargetPosition(), from, std::move(done));
    return;
  }
  if (done) done();
}

void GemChanged() { EventDispatcher::Instance().Dispatch(EventKey::GEM_CHANGED); }

float ScaleX() { return static_cast<float>(engine::Screen::width()) / 1080.0f; }
float ScaleY() { return static_cast<float>(engine::Screen::height()) / 1920.0f; }

float Convert(float pixels) {
  const float k = std::min(ScaleX(), ScaleY());
  // On 2160 x 3840 both scales are 2, so 100 pixels are 50 units.
  return k > 0.0f ? pixels / k : pixels;
}

float TopInset() {
  const glm::vec4 safe = engine::Screen::safeArea();  // x, y (bottom-left), width, height
  // The safe area is measured from the bottom: on a 2400-pixel screen, y 100 and height 2200 put
  // its top edge at 2300, leaving an inset of 100.
  return std::max(0.0f, static_cast<float>(engine::Screen::height()) - (safe.y + safe.w));
}

float BottomInset() { return std::max(0.0f, engine::Screen::safeArea().y); }

float BannerHeight() { return static_cast<float>(Seams::Get().ads->GetHeightBanner()); }

}  // namespace screens
