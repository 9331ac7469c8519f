#pragma once
// The play area behind the HUD: the first drag on it starts the level, and quick swipes across
// it raise the swipe events (left and right also start the level). Lives on a full-screen,
// transparent raycast-target image of the lowest canvas, so every HUD control above it takes
// its own presses first.
//
// Drags start the level from LateUpdate, after every Update of the frame: the crowd's steering
// has then already taken this frame's pointer movement, and StartGame resetting the steering
// reference to the pointer changes nothing while the level runs.
#include <functional>

#include <glm/vec2.hpp>

#include "flow/GameEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

class SwipeManager : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
  ENGINE_COMPONENT(SwipeManager)

 public:
  float swipeThreshold = 50.0f;  // pixels a swipe must travel
  float timeThreshold = 0.3f;    // seconds a swipe may last
  GameEvent<> OnSwipeLeft, OnSwipeRight, OnSwipeUp, OnSwipeDown;
  // The per-frame swipe tracker while a press is followed; none otherwise.
  std::function<void()> actionUpdate;

  SwipeManager() = default;
  // Copies keep the thresholds; their events and tracker start empty.
  void Fields(auto& v) { v(swipeThreshold, timeThreshold); }

  // Adds the listeners that start the level to OnSwipeRight and OnSwipeLeft.
  void Awake() override;
  // Drops any tracker left from before.
  void OnEnable() override { actionUpdate = nullptr; }
  void LateUpdate() override;

  // A press on the play area installs the swipe tracker.
  void OnPointerDown(engine::PointerEventData& data) override;
  // Every pointer movement of a drag on the play area starts the level (at the end of the
  // frame's updates).
  void OnDrag(engine::PointerEventData& data) override;

 private:
  void TrackSwipe();
  void Press(glm::vec2 pixels);
  void Release(glm::vec2 pixels);
  void CheckSwipe();

  glm::vec2 fingerDown{0.0f};
  glm::vec2 fingerUp{0.0f};
  double fingerDownTime = 0.0;
  double fingerUpTime = 0.0;
  bool dragged_ = false;  // a drag event arrived this frame
};
