#pragma once
// Short hands for building UI trees in code (screens and templates have no editor here):
//
//   GameObject* canvas = UiBuilder::Canvas("HUD", 0, {1080, 1920}, 0.0f);
//   GameObject* panel = UiBuilder::Panel("Box", &canvas->transform(), {800, 600});
//   UiBuilder::Label("Title", &panel->transform(), "Settings", 64);
//   Button* close = UiBuilder::ButtonWithLabel("Close", &panel->transform(), "OK", {300, 120});
//
// Every object made here has a RectTransform and is created active under `parent`.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

class UiBuilder {
 public:
  // A UI object: RectTransform centred in its parent, of `size`.
  static GameObject* Object(std::string name, Transform* parent, glm::vec2 size = {100, 100});
  // A root canvas: Canvas with `sortOrder`, CanvasScaler scaling with the screen from
  // `referenceResolution` (match 0 = width, 1 = height), GraphicRaycaster.
  static GameObject* Canvas(std::string name, int sortOrder, glm::vec2 referenceResolution, float match);
  // Makes the rect fill its parent, inset by the offsets (left/bottom, right/top).
  static void Stretch(RectTransform& rect, glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});
  // Anchors the rect at one point of the parent (0..1 each way), with the pivot at the same
  // point, at `position` from it.
  static void Pin(RectTransform& rect, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

  // An UiImage; a sprite with a 9-slice border is drawn sliced.
  static UiImage* AddImage(GameObject& object, std::string_view sprite, const glm::vec4& colour = glm::vec4(1.0f));
  static Text* AddText(GameObject& object, std::string text, int fontSize, const glm::vec4& colour = glm::vec4(1.0f),
                       TextAnchor alignment = TextAnchor::MiddleCenter);

  // A "panel"-sprite image object.
  static GameObject* Panel(std::string name, Transform* parent, glm::vec2 size,
                           const glm::vec4& colour = glm::vec4(1.0f));
  // A text object that does not catch the pointer.
  static Text* Label(std::string name, Transform* parent, std::string text, int fontSize,
                     glm::vec2 size = {600, 100}, const glm::vec4& colour = glm::vec4(1.0f));
  // A button: panel image (the target graphic) with a centred label child named "Text".
  static Button* ButtonWithLabel(std::string name, Transform* parent, std::string label, glm::vec2 size,
                                 const glm::vec4& colour = {0.25f, 0.6f, 1.0f, 1.0f});
};

}  // namespace engine
