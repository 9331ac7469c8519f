#pragma once
// One slot of the tween pool: what a tween animates, how far it is, and the callbacks it was
// given at creation. Plain data stepped by TweenSystem; game code holds Tween handles instead.
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class TweenKind : uint8_t {
  Move,         // world position
  LocalMove,    // local position
  Scale,        // local scale
  Rotate,       // world Euler angles, degrees, each axis the short way round
  LocalRotate,  // local Euler angles, as Rotate
  LocalJump,    // local position with `jumpCount` arcs of height `jumpPower` on top
  Value,        // a float, vec2 or vec3 read and written through `get` / `set`
};

// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType : uint8_t { Restart, Yoyo };

enum TweenFlags : uint8_t {
  kTweenLive = 1 << 0,       // the slot holds a tween (it may be dead and awaiting the sweep)
  kTweenDead = 1 << 1,       // finished or killed; freed at the next sweep
  kTweenStarted = 1 << 2,    // past its delay, start value captured
  kTweenUnscaled = 1 << 3,   // steps on unscaled time
  kTweenSnapping = 1 << 4,   // values rounded to whole numbers
  kTweenHasLink = 1 << 5,    // stops when `link` is destroyed
  kTweenHasTransform = 1 << 6,
};

struct TweenRecord {
  // --- Timing (read every step) ---
  float elapsed = 0.0f;    // seconds into the current loop
  float delayLeft = 0.0f;  // seconds before it starts
  float duration = 0.0f;
  int loopsLeft = 1;       // loops still to finish, the current one included; -1 for ever
  uint32_t loopIndex = 0;  // loops finished so far (odd: a yoyo runs backwards)
  uint32_t generation = 0;
  TweenKind kind = TweenKind::Value;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  uint8_t flags = 0;
  uint8_t axes = 0b111;  // components written by a Value tween (x = 1, y = 2, z = 4)

  // --- Values ---
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float jumpPower = 0.0f;
  int jumpCount = 0;

  // --- Target and lifetime ---
  Ref<Transform> transform;
  Ref<const Object> link;
  const void* target = nullptr;  // the key Tweens::Kill(target) matches

  // --- Stored at creation, invoked without allocating ---
  std::function<glm::vec3()> get;
  std::function<void(const glm::vec3&)> set;
  std::function<void()> onComplete;

  bool Has(uint8_t flag) const { return (flags & flag) != 0; }
};

}  // namespace engine
