#pragma once
// Turns the frame's pointer and typed text into UI events: pointer down, up and click, drag
// begin / drag / end, selection, text input. Events go to the topmost raycast-target graphic
// under the pointer (canvas sort order, then hierarchy order) or its nearest ancestor that
// handles them; an element under a non-interactable CanvasGroup catches the pointer but gets
// nothing. A click needs the press and the release on the same click handler; a drag that
// starts on another object than the pressed one cancels the click (a page view's drag wins
// over the buttons on its pages).
//
// When it runs: Process() handles the input of the current frame, once (later calls in the
// same frame return at once). The component's Update calls it, so it runs before the other
// Updates when the EventSystem was created first: create it at start-up with EnsureExists(),
// before any scene is loaded. A frame owner with a hook right after input may call Process()
// there instead; Update then does nothing.
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Component {
  ENGINE_COMPONENT_NOCOPY(EventSystem)

 public:
  // Distance in pixels a pressed pointer must move before a drag begins.
  float pixelDragThreshold = 10.0f;

  EventSystem() = default;

  // The current world's event system, or nullptr.
  static EventSystem* current();
  // The current world's event system; creates one on an object kept across scene loads when
  // there is none.
  static EventSystem& EnsureExists();

  // Handles this frame's pointer and text input. O(UI objects) per press, release or drag step.
  void Process();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselects the current object (OnDeselect) and selects `object` (OnSelect), if they differ.
  void SetSelectedGameObject(GameObject* object);
  // Whether a raycast-target graphic is under the pointer now. One raycast.
  bool IsPointerOverGameObject() const;
  // Whether the selected object takes typed text (the window may then start text input, or
  // show the on-screen keyboard). O(components of the selected object).
  bool WantsTextInput() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Process(); }

 private:
  void Press(glm::vec2 position);
  void Move(glm::vec2 position);
  void Release(glm::vec2 position);
  void DeliverText();
  void ResetPress();

  std::int64_t processedFrame_ = -1;
  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  glm::vec2 lastPosition_{0.0f};
  Ref<GameObject> press_;
  Ref<GameObject> clickTarget_;
  Ref<GameObject> drag_;
  Ref<GameObject> selected_;
  PointerEventData data_;
  std::string text_;
};

}  // namespace engine
