/*
 * Builds the records behind transform and value tweens, and passes kill and count requests on to a
 * TweenSystem. Transform calls meet in StartTransformTween, which uses the system of the target's
 * own world; getter and setter calls are widened to vec3 where needed and meet in StartValueTween,
 * which uses the current world. An axes mask tells which components of a widened value are real. A
 * refused call logs an error and returns a default Tween before any record is created.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenSystem.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float CheckedDuration(float duration, const char* what) {
  // Both tests are needed: infinity passes the range test and is caught by isfinite, while -0.5 is
  // finite but negative. Either one is logged and becomes 0.
  if (std::isfinite(duration) && duration >= 0.0f) return duration;
  Debug::LogError(std::string("Tweens::") + what + ": duration " + std::to_string(duration) +
                  " taken as 0 (it must be 0 seconds or more)");
  return 0.0f;
}

// Fills in what the transform tweens have in common. `record` gives the caller the new record for
// kind-specific fields; it is not written when the end value is refused, so the caller must set it
// to null first.
Tween StartTransformTween(Transform& target, TweenKind kind, const glm::vec3& end, float duration, const char* what,
                          TweenRecord** record = nullptr) {
  if (!Finite(end)) {
    Debug::LogError(std::string("Tweens::") + what + " on '" + target.gameObject().name() +
                    "' refused: the end value is not finite");
    return {};
  }
  TweenRecord* r = nullptr;
  Tween handle = TweenSystem::Of(target.gameObject().world()).Create(r);
  r->kind = kind;
  r->ease = Tweens::kDefaultEase;
  r->to = end;
  r->duration = CheckedDuration(duration, what);
  r->transform = Ref<Transform>(&target);
  r->flags |= kTweenHasTransform;
  // The grouping key: the same address that Kill and CountOf hand to the system for a transform.
  r->target = &target;
  if (record) *record = r;
  return handle;
}

// Bits 0, 1 and 2 of `axes` stand for x, y and z. `get` and `set` are not tested here, so callers
// must refuse empty ones.
Tween StartValueTween(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                      const glm::vec3& end, uint8_t axes, float duration, const Object* owner, const char* what) {
  World* world = World::CurrentOrNull();
  if (!world) {
    Debug::LogError(std::string("Tweens::") + what + " refused: no world exists");
    return {};
  }
  if (!Finite(end)) {
    Debug::LogError(std::string("Tweens::") + what + " refused: the end value is not finite");
    return {};
  }
  TweenRecord* r = nullptr;
  Tween handle = TweenSystem::Of(*world).Create(r);
  r->kind = TweenKind::Value;
  r->ease = Tweens::kDefaultEase;
  r->to = end;
  r->axes = axes;
  r->duration = CheckedDuration(duration, what);
  r->get = std::move(get);
  r->set = std::move(set);
  if (owner) {
    r->link = Ref<const Object>(owner);
    r->flags |= kTweenHasLink;
    r->target = owner;
  }
  return handle;
}

Tween StartVec2Tween(Vec2Access access, const glm::vec2& end, uint8_t axes, float duration, const Object* owner,
                     const char* what) {
  // This must come before the wrapping below: a std::function holding one of those lambdas is
  // never empty, so a missing getter would surface only when called.
  if (!access.get || !access.set) {
    Debug::LogError(std::string("Tweens::") + what + " refused: it needs a getter and a setter");
    return {};
  }
  auto get = [g = std::move(access.get)] { return glm::vec3(g(), 0.0f); };
  auto set = [s = std::move(access.set)](const glm::vec3& v) { s(glm::vec2(v)); };
  return StartValueTween(std::move(get), std::move(set), glm::vec3(end, 0.0f), axes, duration, owner, what);
}

TweenSystem* CurrentSystem() {
  World* world = World::CurrentOrNull();
  return world ? world->FindSystem<TweenSystem>() : nullptr;
}

// Looks in the target's own world, where StartTransformTween put its tweens, even if another world
// is current.
TweenSystem* SystemOf(const Transform& target) { return target.gameObject().world().FindSystem<TweenSystem>(); }

}  // namespace

// --- Transforms ------------------------------------------------------------------------------

Tween Tweens::Move(Transform& target, const glm::vec3& end, float duration) {
  return StartTransformTween(target, TweenKind::Move, end, duration, "Move");
}

Tween Tweens::LocalMove(Transform& target, const glm::vec3& end, float duration) {
  return StartTransformTween(target, TweenKind::LocalMove, end, duration, "LocalMove");
}

Tween Tweens::Scale(Transform& target, const glm::vec3& end, float duration) {
  return StartTransformTween(target, TweenKind::Scale, end, duration, "Scale");
}

// The one number goes to all three axes, z included: 1.2 becomes (1.2, 1.2, 1.2).
Tween Tweens::Scale(Transform& target, float end, float duration) {
  return StartTransformTween(target, TweenKind::Scale, glm::vec3(end), duration, "Scale");
}

Tween Tweens::Rotate(Transform& target, const glm::vec3& endDegrees, float duration) {
  return StartTransformTween(target, TweenKind::Rotate, endDegrees, duration, "Rotate");
}

Tween Tweens::LocalRotate(Transform& target, const glm::vec3& endDegrees, float duration) {
  return StartTransformTween(target, TweenKind::LocalRotate, endDegrees, duration, "LocalRotate");
}

Tween Tweens::LocalJump(Transform& target, const glm::vec3& end, float jumpPower, int jumps, float duration,
                        bool snapping) {
  if (!std::isfinite(jumpPower)) {
    Debug::LogError("Tweens::LocalJump on '" + target.gameObject().name() + "' refused: the jump power is not finite");
    return {};
  }
  // A negative count is corrected, not refused: -2 is logged and the tween runs with 0 jumps.
  if (jumps < 0) {
    Debug::LogError("Tweens::LocalJump on '" + target.gameObject().name() + "': " + std::to_string(jumps) +
                    " jumps taken as 0");
    jumps = 0;
  }
  TweenRecord* r = nullptr;
  Tween handle = StartTransformTween(target, TweenKind::LocalJump, end, duration, "LocalJump", &r);
  // Null here means the end value was refused and there is no record to fill.
  if (r) {
    r->jumpPower = jumpPower;
    r->jumpCount = jumps;
    if (snapping) r->flags |= kTweenSnapping;
  }
  return handle;
}

// --- Values ----------------------------------------------------------------------------------

Tween Tweens::AnchorPos(Vec2Access access, const glm::vec2& end, float duration, const Object* owner) {
  return StartVec2Tween(std::move(access), end, 0b011, duration, owner, "AnchorPos");
}

// The y of 0 is only filler that the mask 0b001 excludes: endX -200 gives the end (-200, 0), with
// x alone tweened.
Tween Tweens::AnchorPosX(Vec2Access access, float endX, float duration, const Object* owner) {
  return StartVec2Tween(std::move(access), glm::vec2(endX, 0.0f), 0b001, duration, owner, "AnchorPosX");
}

Tween Tweens::AnchorPosY(Vec2Access access, float endY, float duration, const Object* owner) {
  return StartVec2Tween(std::move(access), glm::vec2(0.0f, endY), 0b010, duration, owner, "AnchorPosY");
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                 const Object* owner) {
  if (!get || !set) {
    Debug::LogError("Tweens::To refused: it needs a getter and a setter");
    return {};
  }
  // The float travels in x; y and z are zero filler outside the mask, and the setter gets x back.
  auto get3 = [g = std::move(get)] { return glm::vec3(g(), 0.0f, 0.0f); };
  auto set3 = [s = std::move(set)](const glm::vec3& v) { s(v.x); };
  return StartValueTween(std::move(get3), std::move(set3), glm::vec3(end, 0.0f, 0.0f), 0b001, duration, owner, "To");
}

Tween Tweens::To(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set, const glm::vec2& end,
                 float duration, const Object* owner) {
  return StartVec2Tween(Vec2Access{std::move(get), std::move(set)}, end, 0b011, duration, owner, "To");
}

Tween Tweens::To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& end,
                 float duration, const Object* owner) {
  // No wrapping happens here, but StartValueTween does not test the functions, so this overload
  // does it.
  if (!get || !set) {
    Debug::LogError("Tweens::To refused: it needs a getter and a setter");
    return {};
  }
  return StartValueTween(std::move(get), std::move(set), end, 0b111, duration, owner, "To");
}

// --- Stopping --------------------------------------------------------------------------------

int Tweens::Kill(const Transform& target, bool complete) {
  TweenSystem* system = SystemOf(target);
  return system ? system->Kill(&target, complete) : 0;
}

// The cast selects the const void* overload; without it this function would call itself without
// end.
int Tweens::Kill(const Object* owner, bool complete) { return Kill(static_cast<const void*>(owner), complete); }

// Searches the current world only, so the tweens of a transform in another world need the
// Transform overload. Returns 0 when there is no world or it has no TweenSystem.
int Tweens::Kill(const void* target, bool complete) {
  TweenSystem* system = CurrentSystem();
  return system ? system->Kill(target, complete) : 0;
}

int Tweens::CountOf(const Transform& target) {
  TweenSystem* system = SystemOf(target);
  return system ? system->CountOf(&target) : 0;
}

int Tweens::CountOf(const Object* owner) { return CountOf(static_cast<const void*>(owner)); }

int Tweens::CountOf(const void* target) {
  TweenSystem* system = CurrentSystem();
  return system ? system->CountOf(target) : 0;
}

}  // namespace engine
