/*
 * Builds the basic pieces of a screen in code: each helper creates a UI object under a given
 * parent, sets its rectangle and returns a pointer for the caller to work with. Pictures, captions
 * and push buttons all go through PlaceCentred, so their position says where the centre lies
 * relative to the anchor point. Pictures and labels ignore the pointer, which leaves presses to
 * the button or backdrop beneath them.
 */
#include "screens/layout/LayoutKit.h"

namespace layout {

using engine::GameObject;
using engine::RectTransform;
using engine::UiBuilder;

GameObject* Place(std::string name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject* object = UiBuilder::Object(std::move(name), &parent, size);
  UiBuilder::Pin(*object->GetComponent<RectTransform>(), anchor, position, size);
  return object;
}

// Both anchors get the same point, so the size delta is the full size and does not follow the
// parent. With anchor {0, 0.5}, position {38, 0} and size {52, 52}, the object spans 12 to 64
// units from the parent's left edge.
GameObject* PlaceCentred(std::string name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
  GameObject* object = UiBuilder::Object(std::move(name), &parent, size);
  RectTransform* rect = object->GetComponent<RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return object;
}

engine::UiImage* Picture(std::string name, engine::Transform& parent, std::string_view sprite, glm::vec4 colour,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject* object = PlaceCentred(std::move(name), parent, anchor, position, size);
  engine::UiImage* image = UiBuilder::AddImage(*object, sprite, colour);
  image->raycastTarget = false;
  return image;
}

engine::Text* Caption(std::string name, engine::Transform& parent, std::string text, int fontSize, glm::vec4 colour,
                      glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject* object = PlaceCentred(std::move(name), parent, anchor, position, size);
  engine::Text* label = UiBuilder::AddText(*object, std::move(text), fontSize, colour, engine::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  return label;
}

engine::Button* PushButton(std::string name, engine::Transform& parent, std::string label, int fontSize,
                           glm::vec4 colour, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           std::function<void()> onClick) {
  GameObject* object = PlaceCentred(std::move(name), parent, anchor, position, size);
  UiBuilder::AddImage(*object, "panel", colour);
  engine::Button* button = object->AddComponent<engine::Button>();
  // An empty label makes no "Text" child, so code that looks one up must allow for its absence.
  if (!label.empty()) {
    engine::Text* text = UiBuilder::AddText(*UiBuilder::Object("Text", &object->transform(), size), std::move(label),
                                            fontSize, colour::kWhite, engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    UiBuilder::Stretch(*text->gameObject().GetComponent<RectTransform>());
  }
  // An empty function is not attached; callers that pass {} add their own listener to the returned
  // button.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::UiImage* Backdrop(engine::Transform& parent, glm::vec4 colour) {
  GameObject* object = UiBuilder::Object("Backdrop", &parent);
  UiBuilder::Stretch(*object->GetComponent<RectTransform>());
  engine::UiImage* image = object->AddComponent<engine::UiImage>();
  image->color = colour;
  image->raycastTarget = true;
  return image;
}

RectTransform* Band(std::string name, engine::Transform& parent, float anchorY, float height) {
  GameObject* object = UiBuilder::Object(std::move(name), &parent);
  RectTransform* rect = object->GetComponent<RectTransform>();
  // Anchors at both side edges with a zero width delta keep the band as wide as its parent,
  // whatever that width is.
  rect->SetAnchors({0.0f, anchorY}, {1.0f, anchorY});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({0.0f, height});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

}  // namespace layout
