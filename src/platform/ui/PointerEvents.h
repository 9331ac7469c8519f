#pragma once
// What UI components implement to hear the pointer. A component that inherits one of these
// interfaces receives the matching call from the EventSystem while it is enabled and its
// object active. Events go to the object under the pointer or the nearest ancestor that
// handles them (a button's label passes its press to the button).
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"

namespace engine {

class GameObject;

struct PointerEventData {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};          // movement since the previous event of this press
  glm::vec2 pressPosition{0.0f};  // where the press began
  GameObject* pointerCurrentRaycast = nullptr;  // the graphic under the pointer now (or nullptr)
  GameObject* pointerPress = nullptr;           // the object that took the press
  GameObject* pointerDrag = nullptr;            // the object being dragged
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Sent when the press and the release land on the same click handler and no drag took the
// press away.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

// Sent on every pointer movement while dragging.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Selection follows presses: pressing a selectable object selects it, pressing anything else
// (or nothing) deselects it.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

// The selected object receives typed text and editing keys.
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(std::string_view utf8) = 0;
  // Key::Backspace or Key::Return went down this frame.
  virtual void OnEditKey(Key key) = 0;
};

}  // namespace engine
