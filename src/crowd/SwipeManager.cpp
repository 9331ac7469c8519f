#include "crowd/SwipeManager.h"

#include <cmath>

#include "flow/GameMananger.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

void SwipeManager::Awake() {
  OnSwipeRight.Add([] { GameMananger::StartGame(); });
  OnSwipeLeft.Add([] { GameMananger::StartGame(); });
}

void SwipeManager::OnPointerDown(engine::PointerEventData&) {
  actionUpdate = [this] { TrackSwipe(); };
}

void SwipeManager::OnDrag(engine::PointerEventData&) { dragged_ = true; }

void SwipeManager::LateUpdate() {
  if (dragged_) {
    dragged_ = false;
    GameMananger::StartGame();
  }
  if (actionUpdate) {
    const std::function<void()> tracker = actionUpdate;  // it may remove itself while it runs
    tracker();
  }
}

// The mouse and the touches are both read, as a phone and a desktop each report one of them.
// Where both report the same finger (the engine's mouse is also touch 0), the second check of a
// release finds no travel, because the first one already took the release as `fingerUp`.
void SwipeManager::TrackSwipe() {
  if (engine::Input::GetMouseButtonDown(0)) Press(engine::Input::mousePosition());
  if (engine::Input::GetMouseButtonUp(0)) {
    Release(engine::Input::mousePosition());
    CheckSwipe();
    actionUpdate = nullptr;
  }
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch& touch = engine::Input::GetTouch(i);
    if (touch.phase == engine::TouchPhase::Began) Press(touch.position);
    else if (touch.phase == engine::TouchPhase::Ended) {
      Release(touch.position);
      CheckSwipe();
    }
  }
}

void SwipeManager::Press(glm::vec2 pixels) {
  fingerDown = fingerUp = pixels;
  fingerDownTime = engine::Time::unscaledTimeAsDouble();
}

void SwipeManager::Release(glm::vec2 pixels) {
  fingerDown = pixels;
  fingerUpTime = engine::Time::unscaledTimeAsDouble();
}

// fingerDown holds the release and fingerUp the press at this point.
void SwipeManager::CheckSwipe() {
  if (fingerUpTime - fingerDownTime > timeThreshold) return;
  const float dx = fingerDown.x - fingerUp.x;
  if (std::abs(dx) > swipeThreshold) {
    if (dx > 0.0f) {
      OnSwipeRight.Raise();
      engine::Debug::Log("right");
    } else {
      OnSwipeLeft.Raise();
      engine::Debug::Log("left");
    }
  }
  const float dy = fingerDown.y - fingerUp.y;
  if (std::abs(dy) > swipeThreshold) {
    if (dy > 0.0f) {
      OnSwipeUp.Raise();
      engine::Debug::Log("up");
    } else {
      OnSwipeDown.Raise();
      engine::Debug::Log("down");
    }
  }
  fingerUp = fingerDown;
}
