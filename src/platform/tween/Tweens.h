#pragma once
// Starting and stopping tweens. Each call takes a pool slot, reads its start value when the
// tween starts (after its delay, on the first step) and returns a Tween handle for settings:
//
//   Tweens::LocalMove(member, glm::vec3(0.0f), 0.8f).OnComplete([&] { Hide(member); });
//   Tweens::AnchorPosX(rectPosition, -200.0f, 0.2f, &rect);
//   Tweens::Scale(panel, glm::vec3(1.2f, 1.2f, 1.0f), 0.3f).SetUpdate(true);
//
// Defaults: ease OutQuad, no delay, scaled time, one loop. Transform tweens stop quietly (no
// OnComplete) once the transform's object is destroyed and are grouped under the Transform for
// Kill. Value tweens run in the current world; give them an `owner` to bound their life and to
// group them. A negative or non-finite duration is logged and taken as 0 (the tween ends on its
// first step). Starting a tween may allocate (its callbacks, and a new pool chunk every 256
// tweens); stepping never does.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace engine {

class Object;

// Reads and writes a 2D value for a tween, e.g. the anchored position of a UI rect.
struct Vec2Access {
  std::function<glm::vec2()> get;
  std::function<void(const glm::vec2&)> set;
};

class Tweens {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  // --- Transforms ------------------------------------------------------------------------
  // World position to `end`.
  static Tween Move(Transform& target, const glm::vec3& end, float duration);
  // Local position to `end`.
  static Tween LocalMove(Transform& target, const glm::vec3& end, float duration);
  // Local scale to `end` (or to `end` on every axis).
  static Tween Scale(Transform& target, const glm::vec3& end, float duration);
  static Tween Scale(Transform& target, float end, float duration);
  // World (or local) Euler angles to `endDegrees`, each axis the short way round.
  static Tween Rotate(Transform& target, const glm::vec3& endDegrees, float duration);
  static Tween LocalRotate(Transform& target, const glm::vec3& endDegrees, float duration);
  // Local position to `end` while making `jumps` hops of height `jumpPower` above the straight
  // path (0 jumps: a plain move). The ease shapes the travel, not the hops. `snapping` rounds
  // the position to whole units.
  static Tween LocalJump(Transform& target, const glm::vec3& end, float jumpPower, int jumps, float duration,
                         bool snapping = false);

  // --- Values through a getter and a setter -------------------------------------------------
  // Anchored moves of a UI rect: only the named coordinate is tweened; the other is re-read
  // every step, so an x and a y tween can run on one rect at once.
  static Tween AnchorPos(Vec2Access access, const glm::vec2& end, float duration, const Object* owner = nullptr);
  static Tween AnchorPosX(Vec2Access access, float endX, float duration, const Object* owner = nullptr);
  static Tween AnchorPosY(Vec2Access access, float endY, float duration, const Object* owner = nullptr);
  // Any value. `owner` (optional) bounds the tween's life and groups it for Kill(owner).
  static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                  const Object* owner = nullptr);
  static Tween To(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set, const glm::vec2& end,
                  float duration, const Object* owner = nullptr);
  static Tween To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& end,
                  float duration, const Object* owner = nullptr);

  // --- Stopping ------------------------------------------------------------------------------
  // Kills every tween of the transform (or of the target / owner key); with complete = true
  // each first jumps to its end and runs its OnComplete. Returns how many. O(running tweens).
  static int Kill(const Transform& target, bool complete = false);
  static int Kill(const Object* owner, bool complete = false);
  static int Kill(const void* target, bool complete = false);
  // Live tweens of a target. O(running tweens).
  static int CountOf(const Transform& target);
  static int CountOf(const Object* owner);
  static int CountOf(const void* target);
};

}  // namespace engine
