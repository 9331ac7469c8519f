/*
 * Carries values between a tween record and its target. BeginTween has to run before the first
 * ApplyTween, since it fills `from` and settles `to` for rotations; ApplyTween then blends, adds
 * the jump arc, rounds if asked and hands the result to Write. For transform kinds the Transform
 * is dereferenced unchecked, so the caller must first make sure it is still alive.
 */
#include "platform/tween/TweenApply.h"

#include <cmath>

namespace engine {
namespace {

// The same angle within [-180, 180).
float WrapDegrees(float degrees) {
  // fmod keeps the sign of its input, hence the correction below: -270 gives -90, then 270, and
  // returns 90.
  float wrapped = std::fmod(degrees + 180.0f, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped - 180.0f;
}

glm::vec3 Read(const TweenRecord& r) {
  Transform& t = *r.transform.get();
  switch (r.kind) {
    case TweenKind::Move: return t.position();
    case TweenKind::LocalMove:
    case TweenKind::LocalJump: return t.localPosition();
    case TweenKind::Scale: return t.localScale();
    case TweenKind::Rotate: return t.eulerAngles();
    case TweenKind::LocalRotate: return t.localEulerAngles();
    case TweenKind::Value: break;
  }
  return glm::vec3(0.0f);
}

void Write(TweenRecord& r, const glm::vec3& value) {
  if (r.kind == TweenKind::Value) {
    if (r.axes == 0b111) return r.set(value);
    // Only some components are ours: keep the others as the target has them now.
    glm::vec3 merged = r.get();
    for (int axis = 0; axis < 3; ++axis)
      if (r.axes & (1 << axis)) merged[axis] = value[axis];
    return r.set(merged);
  }
  Transform& t = *r.transform.get();
  switch (r.kind) {
    case TweenKind::Move: return t.SetPosition(value);
    case TweenKind::LocalMove:
    case TweenKind::LocalJump: return t.SetLocalPosition(value);
    case TweenKind::Scale: return t.SetLocalScale(value);
    case TweenKind::Rotate: return t.SetEulerAngles(value);
    case TweenKind::LocalRotate: return t.SetLocalEulerAngles(value);
    case TweenKind::Value: break;
  }
}

glm::vec3 Snap(const glm::vec3& value) {
  return glm::vec3(std::round(value.x), std::round(value.y), std::round(value.z));
}

}  // namespace

// With count = 2 and t = 0.25, phase is 0.5 and the height is exactly `power`; at t = 0.5 phase is
// back to 0, between the arcs.
float JumpArc(float t, float power, int count) {
  if (count <= 0 || t <= 0.0f || t >= 1.0f) return 0.0f;
  const float scaled = t * static_cast<float>(count);
  const float phase = scaled - std::floor(scaled);
  return 4.0f * power * phase * (1.0f - phase);
}

void BeginTween(TweenRecord& r) {
  r.from = r.kind == TweenKind::Value ? r.get() : Read(r);
  if (r.kind == TweenKind::Rotate || r.kind == TweenKind::LocalRotate) {
    // From 350 to 10 the difference of -340 wraps to 20, so `to` becomes 370. A full turn of 360
    // wraps to 0 and does not move.
    for (int axis = 0; axis < 3; ++axis) r.to[axis] = r.from[axis] + WrapDegrees(r.to[axis] - r.from[axis]);
  }
}

void ApplyTween(TweenRecord& r, float t) {
  const float e = Evaluate(r.ease, t);
  // This form gives exactly `from` at e = 0 and exactly `to` at e = 1.
  glm::vec3 value = r.from * (1.0f - e) + r.to * e;
  // The arc follows linear t, not e, so the jumps take equal time under any ease. Snapping comes
  // after it and rounds the height too.
  if (r.kind == TweenKind::LocalJump) value.y += JumpArc(t, r.jumpPower, r.jumpCount);
  if (r.Has(kTweenSnapping)) value = Snap(value);
  Write(r, value);
}

}  // namespace engine
