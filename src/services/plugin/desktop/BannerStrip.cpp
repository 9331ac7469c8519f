/*
 * Shows or hides one strip object per world, found again by its component type and built only when
 * first needed. The canvas survives scene loads, so later calls only switch it on or off.
 */
#include "services/plugin/desktop/BannerStrip.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiBuilder.h"

using engine::UiBuilder;

void BannerStrip::Show(bool visible, int heightPixels) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  BannerStrip* strip = nullptr;
  // A strip already being destroyed is passed over, so that a fresh one is built instead of
  // reviving one about to vanish.
  for (BannerStrip* candidate : world->FindObjectsOfType<BannerStrip>(true))
    if (!candidate->gameObject().isDestroying()) strip = candidate;
  if (!strip) {
    // Hiding a strip that does not exist must not create one.
    if (!visible) return;
    const glm::vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    engine::GameObject* canvas = UiBuilder::Canvas(kObjectName, 900, screen, 0.0f);
    engine::DontDestroyOnLoad(canvas);
    const float height = static_cast<float>(heightPixels);
    engine::GameObject* bar = UiBuilder::Panel("Banner", &canvas->transform(), {screen.x, height}, {0.9f, 0.9f, 0.9f, 1.0f});
    UiBuilder::Pin(*bar->GetComponent<engine::RectTransform>(), {0.5f, 0.0f}, {0, 0}, {screen.x, height});
    UiBuilder::Label("Text", &bar->transform(), "Banner ad", 32, {screen.x, height}, {0.2f, 0.2f, 0.2f, 1.0f});
    strip = canvas->AddComponent<BannerStrip>();
  }
  strip->gameObject().SetActive(visible);
}
