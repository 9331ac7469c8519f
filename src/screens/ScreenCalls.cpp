/*
 * Gives the screens free functions for the popup menu, toasts, sounds, ads, coin flights and
 * screen measures. A request looks up its service when it runs and is forwarded to it; Popups also
 * keeps a reference to the menu it found or built. The measures come from the current screen size
 * and safe area, set against a 1080 x 1920 reference.
 */
#include "screens/ScreenCalls.h"

#include <algorithm>
#include <string>

#include "audio/AudioMananger.h"
#include "seams/Seams.h"
#include "platform/input/Input.h"
#include "progression/currency/CoinsManager.h"
#include "ui/events/EventDispatcher.h"
#include "ui/menus/PopupUI.h"
#include "ui/notices/TxtNotification.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

namespace screens {

PopupUI* Popups() {
  static engine::Ref<PopupUI> made;
  // The kept reference answers as long as it still gives a menu; once it gives null, the scene is
  // searched again.
  if (PopupUI* menu = made.get()) return menu;
  if (engine::World::Current().FindObjectsOfType<PopupUI>().empty()) {
    engine::GameObject* object = engine::GameObject::Create("PopupUI");
    object->AddComponent<PopupUI>();
    object->AddComponent<engine::GraphicRaycaster>();
    object->AddComponent<engine::Canvas>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = ScaleX() < ScaleY() ? 0.0f : 1.0f;
  }
  made = PopupUI::Instance();
  return made.get();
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
  // Calling an empty std::function throws, so a callback that does nothing takes its place.
  if (!callback) callback = [](int, int, int) {};
  return Seams::Get().ads->ShowFull(std::move(callback), isRequest, typeInGame);
}

void FlyCoins(int icons, glm::vec3 from, std::function<void()> done) {
  if (CoinsManager* coins = CoinsManager::Ins) {
    coins->AddCoins(icons, 10, coins->TargetPosition(), from, std::move(done));
    return;
  }
  // Without a coin effect the follow-up still runs, so the caller's next step is not lost.
  if (done) done();
}

void GemChanged() { EventDispatcher::Instance().Dispatch(EventKey::GEM_CHANGED); }

float ScaleX() { return static_cast<float>(engine::Screen::width()) / 1080.0f; }
float ScaleY() { return static_cast<float>(engine::Screen::height()) / 1920.0f; }

float Convert(float pixels) {
  const float k = std::min(ScaleX(), ScaleY());
  // At 540 x 1920 the smaller scale is 0.5, so 100 pixels become 200 units. A zero scale returns
  // the pixels unchanged instead of dividing by zero.
  return k > 0.0f ? pixels / k : pixels;
}

float TopInset() {
  const glm::vec4 safe = engine::Screen::safeArea();  // x, y (bottom-left), width, height
  return std::max(0.0f, static_cast<float>(engine::Screen::height()) - (safe.y + safe.w));
}

float BottomInset() { return std::max(0.0f, engine::Screen::safeArea().y); }

float BannerHeight() { return static_cast<float>(Seams::Get().ads->GetHeightBanner()); }

}  // namespace screens
