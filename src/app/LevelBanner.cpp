/*
 * Builds a canvas, a panel on it and a label the panel's size, and returns no handle, so the
 * number is fixed at the call.
 */
#include "app/LevelBanner.h"

#include <string>

#include "platform/ui/UiBuilder.h"

namespace throng::app {

void AddLevelBanner(int level) {
  using engine::UiBuilder;
  engine::GameObject* canvas = UiBuilder::Canvas("Level Banner", 10, {1080.0f, 1920.0f}, 0.5f);
  engine::GameObject* panel = UiBuilder::Panel("Banner", &canvas->transform(), {440.0f, 120.0f}, {0.0f, 0.0f, 0.0f, 0.45f});
  UiBuilder::Pin(*panel->GetComponent<engine::RectTransform>(), {0.5f, 1.0f}, {0.0f, -90.0f}, {440.0f, 120.0f});
  // Panel and label must both give up raycasts; either could otherwise take a press.
  panel->GetComponent<engine::UiImage>()->raycastTarget = false;
  engine::Text* label = UiBuilder::Label("Level", &panel->transform(), "LEVEL " + std::to_string(level), 64, {440.0f, 120.0f});
  label->raycastTarget = false;
}

}  // namespace throng::app
