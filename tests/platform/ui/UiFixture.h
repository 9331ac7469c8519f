#pragma once
// A world with a 1080 x 1920 screen, an event system made first (so it processes input before
// other Updates) and helpers to build UI and drive the pointer a frame at a time.
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "support/WorldFixture.h"

class UiFixture : public WorldFixture {
 protected:
  UiFixture() {
    engine::Screen::SetSize(1080, 1920);
    events = &engine::EventSystem::EnsureExists();
  }

  // A root canvas whose units are pixels on this screen.
  engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    return engine::UiBuilder::Canvas(name, sortOrder, {1080, 1920}, 0.0f);
  }
  // A white image at `position` (from the parent's centre) of `size`.
  engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, glm::vec2 position,
                                glm::vec2 size) {
    engine::GameObject* object = engine::UiBuilder::Object(name, &parent->transform(), size);
    object->GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
    object->AddComponent<engine::UiImage>();
    return object;
  }

  // Screen point of a canvas-centre-relative position on the 1080 x 1920 screen.
  static glm::vec2 At(glm::vec2 fromCentre) { return glm::vec2(540, 960) + fromCentre; }

  void Press(glm::vec2 p) {
    world.inputQueue().PointerDown(p);
    Frames(1);
  }
  void MoveTo(glm::vec2 p) {
    world.inputQueue().PointerMove(p);
    Frames(1);
  }
  void Release(glm::vec2 p) {
    world.inputQueue().PointerUp(p);
    Frames(1);
  }
  // Press and release in separate frames.
  void Click(glm::vec2 p) {
    Press(p);
    Release(p);
  }

  engine::UiSystem& ui() { return engine::UiSystem::Of(world); }
  engine::EventSystem* events = nullptr;
};
