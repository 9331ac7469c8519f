/*
 * Turns queued input events into the state that one frame reads. Backends push under a lock, and
 * BeginFrame drains the queue once, then works on its own copy. Down and up flags last a single
 * frame, while held flags and the pointer position carry over until an event changes them. A
 * single touch is then derived from the pointer.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>


namespace engine {
namespace {

// The casts matter because tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

Key KeyFromName(std::string_view name) {
  if (SameIgnoringCase(name, "Return")) return Key::Enter;
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const std::string_view known = KeyName(static_cast<Key>(i));
    // Keys without a name are skipped, or an empty `name` would match the first of them.
    if (!known.empty() && SameIgnoringCase(known, name)) return static_cast<Key>(i);
  }
  return Key::None;
}

void InputQueue::Push(const InputEvent& event) {
  std::lock_guard lock(mutex_);
  events_.push_back(event);
}

void InputQueue::Drain(std::vector<InputEvent>& out) {
  out.clear();
  std::lock_guard lock(mutex_);
  // The caller's emptied buffer becomes the queue's next one, so its capacity is reused.
  out.swap(events_);
}

void InputState::BeginFrame(InputQueue& queue, glm::vec2 screenSize) {
  queue.Drain(events_);
  pointerDown_ = pointerUp_ = false;
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  std::fill(std::begin(keysUp_), std::end(keysUp_), false);
  // Taken before the events, so the delta spans the whole frame: moves from x 100 to 110 and then
  // 130 give 30.
  const glm::vec2 previous = pointer_;
  bool moved = false;
  for (const InputEvent& event : events_) {
    switch (event.type) {
      case InputEvent::Type::PointerDown:
        pointerDown_ = true;
        pointerHeld_ = true;
        pointer_ = event.position;
        break;
      case InputEvent::Type::PointerMove:
        moved = moved || event.position != pointer_;
        pointer_ = event.position;
        break;
      case InputEvent::Type::PointerUp:
        pointerUp_ = true;
        // A press and release in one frame leave both edge flags set and the pointer not held, so
        // a quick tap is not lost.
        pointerHeld_ = false;
        pointer_ = event.position;
        break;
      case InputEvent::Type::KeyDown:
        keysDown_[static_cast<int>(event.key)] = true;
        keysHeld_[static_cast<int>(event.key)] = true;
        break;
      case InputEvent::Type::KeyUp:
        keysUp_[static_cast<int>(event.key)] = true;
        keysHeld_[static_cast<int>(event.key)] = false;
        break;
    }
  }
  // Pixels become shares of the screen: (270, 480) on 540 by 960 gives (0.5, 0.5). A screen
  // without area gives zero instead of a division by zero.
  viewport_ = screenSize.x > 0 && screenSize.y > 0 ? pointer_ / screenSize : glm::vec2(0.0f);
  // The finger as a touch: present while held and in the frame it lifted.
  touchCount_ = (pointerHeld_ || pointerUp_ || pointerDown_) ? 1 : 0;
  touch_.fingerId = 0;
  touch_.position = pointer_;
  // A press reports no movement, or the touch would seem to jump from where the pointer was last.
  touch_.deltaPosition = pointerDown_ ? glm::vec2(0.0f) : pointer_ - previous;
  touch_.phase = pointerDown_ ? TouchPhase::Began
                 : pointerUp_ ? TouchPhase::Ended
                 : moved      ? TouchPhase::Moved
                              : TouchPhase::Stationary;
}

bool InputState::anyKeyDown() const {
  return pointerDown_ || std::any_of(std::begin(keysDown_), std::end(keysDown_), [](bool b) { return b; });
}

}  // namespace engine
