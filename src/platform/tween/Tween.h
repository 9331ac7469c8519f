#pragma once
// A handle to one running tween, with fluent settings:
//
//   Tweens::Scale(button, 1.0f, 0.3f).SetDelay(0.5f).SetEase(Ease::OutBack).SetUpdate(true)
//       .OnComplete([this] { ShowNext(); });
//
// Settings apply at once; those about the start (delay) are ignored once the tween has started.
// A handle outlives its tween safely: once the tween has finished or been killed every call is
// a no-op and IsActive() is false. A handle must not outlive the world that made it. Copying a
// handle is free; each call costs one pool lookup.
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenRecord.h"

namespace engine {

class Object;
class TweenSystem;

class Tween {
 public:
  Tween() = default;  // refers to nothing

  // Running or waiting out its delay.
  bool IsActive() const;

  // Seconds to wait (on the tween's own clock) before it starts and reads its start value.
  Tween& SetDelay(float seconds);
  // Default OutQuad.
  Tween& SetEase(Ease ease);
  // true: steps on unscaled time, so it runs while the game's time scale is 0 (popups).
  Tween& SetUpdate(bool unscaledTime);
  // Plays `loops` times in all (-1: for ever, never completes); OnComplete runs after the last.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Called once when the tween reaches its end (or is killed with complete = true). It may
  // start, kill or complete tweens, this one included. Stored once; invoking it allocates
  // nothing. Replaces an earlier callback.
  Tween& OnComplete(std::function<void()> callback);
  // Groups the tween under `target` for Tweens::Kill(target).
  Tween& SetTarget(const void* target);
  // Stops the tween quietly (no OnComplete) once `owner` is destroyed.
  Tween& SetLink(const Object& owner);

  // Stops the tween. With complete = true it first jumps to its end value and runs OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, uint32_t slot, uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}
  // The record while the tween lives (dead ones included until freed); nullptr otherwise.
  TweenRecord* Live() const;

  TweenSystem* system_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
