/*
 * Assembles UI objects from small helpers that build on each other: ButtonWithLabel calls Panel
 * and Label, which call Object for the RectTransform and then AddImage or AddText for the graphic.
 * Canvas makes a root instead, so it takes no parent. Stretch and Pin only rewrite the placement
 * of an existing rect.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

namespace engine {

GameObject* UiBuilder::Object(std::string name, Transform* parent, glm::vec2 size) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  RectTransform* rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({0, 0});
  return object;
}

GameObject* UiBuilder::Canvas(std::string name, int sortOrder, glm::vec2 referenceResolution, float match) {
  GameObject* object = GameObject::Create(std::move(name));
  object->AddComponent<RectTransform>();
  auto* scaler = object->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = referenceResolution;
  scaler->matchWidthOrHeight = match;
  object->AddComponent<GraphicRaycaster>();
  // The namespace is needed because plain Canvas means this function here.
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->sortOrder = sortOrder;
  canvas->FitToScreen({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  return object;
}

void UiBuilder::Stretch(RectTransform& rect, glm::vec2 offsetMin, glm::vec2 offsetMax) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  // With anchors on the parent's corners, the size delta is added to the parent's size. Offsets
  // {10, 10} and {-10, -10} give a delta of -20 and position 0, a 10 unit inset on each side.
  rect.SetSizeDelta(offsetMax - offsetMin);
  rect.SetAnchoredPosition(0.5f * (offsetMin + offsetMax));
}

void UiBuilder::Pin(RectTransform& rect, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  rect.SetAnchors(anchor, anchor);
  // With anchor {1, 1}, position {-20, -20} puts the rect's upper right corner 20 units inside the
  // parent's.
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
}

UiImage* UiBuilder::AddImage(GameObject& object, std::string_view sprite, const glm::vec4& colour) {
  UiImage* image = object.AddComponent<UiImage>();
  image->SetSprite(sprite);
  image->color = colour;
  const SpriteBitmap* bitmap = SpriteLibrary::Bitmap(image->sprite());
  // Without a bitmap the image keeps its default type.
  if (bitmap && bitmap->border != glm::vec4(0.0f)) image->type = UiImage::Type::Sliced;
  return image;
}

Text* UiBuilder::AddText(GameObject& object, std::string text, int fontSize, const glm::vec4& colour,
                         TextAnchor alignment) {
  Text* label = object.AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = colour;
  label->alignment = alignment;
  return label;
}

GameObject* UiBuilder::Panel(std::string name, Transform* parent, glm::vec2 size, const glm::vec4& colour) {
  GameObject* object = Object(std::move(name), parent, size);
  AddImage(*object, "panel", colour);
  return object;
}

Text* UiBuilder::Label(std::string name, Transform* parent, std::string text, int fontSize, glm::vec2 size,
                       const glm::vec4& colour) {
  GameObject* object = Object(std::move(name), parent, size);
  Text* label = AddText(*object, std::move(text), fontSize, colour);
  // Lets the pointer reach what lies behind the words, such as a button's panel.
  label->raycastTarget = false;
  return label;
}

Button* UiBuilder::ButtonWithLabel(std::string name, Transform* parent, std::string label, glm::vec2 size,
                                   const glm::vec4& colour) {
  GameObject* object = Panel(std::move(name), parent, size, colour);
  Button* button = object->AddComponent<Button>();
  // The font size is 45% of the height, cut to a whole number: 90 gives 40.
  Text* text = Label("Text", &object->transform(), std::move(label), static_cast<int>(size.y * 0.45f), size);
  // Replaces the fixed size given to Label, so the text area follows the button when it is
  // resized.
  UiBuilder::Stretch(*text->gameObject().GetComponent<RectTransform>());
  return button;
}

}  // namespace engine
