/*
 * Maps points between world, viewport and screen, and builds the view and projection matrices from
 * the same pose, lens and pixel size. A world point goes through ToLocal into camera axes, is
 * divided by the half extents at its depth, and is then scaled to pixels; the way back undoes
 * these steps in reverse. The setters check values before storing them, so the queries rely on a
 * unit rotation, ordered clip planes and a positive screen size without testing again.
 */
#include "platform/camera/CameraProjection.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Perspective division never divides by less than this, so a point in the camera's own plane
// projects far off-screen instead of to infinity or NaN.
constexpr float kMinDepth = 1e-6f;

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns false so that a setter can log and refuse in a single return statement.
bool Reject(const std::string& what) {
  Debug::LogError("CameraProjection: " + what + "; kept the previous value");
  return false;
}

}  // namespace

CameraProjection CameraProjection::Perspective(float verticalFovDegrees, float nearClip,
                                               float farClip, int screenWidth, int screenHeight) {
  // Starts from the defaults and ignores the setters' results, so a bad argument loses only its
  // own setting while the others still apply. The clip planes, like the two screen sizes, stand or
  // fall as a pair.
  CameraProjection camera;
  camera.SetMode(ProjectionMode::Perspective);
  camera.SetFieldOfView(verticalFovDegrees);
  camera.SetClipPlanes(nearClip, farClip);
  camera.SetScreenSize(screenWidth, screenHeight);
  return camera;
}

CameraProjection CameraProjection::Orthographic(float size, float nearClip, float farClip,
                                                int screenWidth, int screenHeight) {
  CameraProjection camera;
  camera.SetMode(ProjectionMode::Orthographic);
  camera.SetOrthographicSize(size);
  camera.SetClipPlanes(nearClip, farClip);
  camera.SetScreenSize(screenWidth, screenHeight);
  return camera;
}

bool CameraProjection::SetPosition(const glm::vec3& position) {
  if (!IsFinite(position)) return Reject("position is not finite");
  position_ = position;
  return true;
}

bool CameraProjection::SetRotation(const glm::quat& rotation) {
  const float length = glm::length(rotation);
  // A length this close to 0 gives no usable direction to divide out. Unit length matters later:
  // ViewMatrix and ToLocal use the conjugate as the inverse, which holds only for unit
  // quaternions.
  if (!std::isfinite(length) || length < 1e-6f) return Reject("rotation is zero or not finite");
  rotation_ = rotation / length;
  return true;
}

glm::vec3 CameraProjection::Forward() const { return rotation_ * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 CameraProjection::Up() const { return rotation_ * glm::vec3(0.0f, 1.0f, 0.0f); }
glm::vec3 CameraProjection::Right() const { return rotation_ * glm::vec3(1.0f, 0.0f, 0.0f); }

bool CameraProjection::SetFieldOfView(float verticalDegrees) {
  // Written as a negated range so that NaN, which fails every comparison, is rejected too.
  if (!(verticalDegrees > 0.0f && verticalDegrees < 180.0f))
    return Reject("field of view " + std::to_string(verticalDegrees) +
                  " is not between 0 and 180 degrees");
  fieldOfView_ = verticalDegrees;
  return true;
}

float CameraProjection::HorizontalFieldOfView() const {
  const float halfVertical = glm::radians(fieldOfView_) * 0.5f;
  // The aspect scales the tangent, not the angle: 60 degrees vertical on a 1080 x 1920 screen
  // gives about 36 degrees, not 33.75.
  return glm::degrees(2.0f * std::atan(std::tan(halfVertical) * Aspect()));
}

bool CameraProjection::SetOrthographicSize(float size) {
  if (!(size > 0.0f) || !std::isfinite(size))
    return Reject("orthographic size " + std::to_string(size) + " is not above 0");
  orthographicSize_ = size;
  return true;
}

bool CameraProjection::SetClipPlanes(float nearClip, float farClip) {
  // The comparisons catch NaN and an infinite near plane; an infinite far plane would pass them,
  // so it needs its own test.
  if (!(nearClip > 0.0f && farClip > nearClip) || !std::isfinite(farClip))
    return Reject("clip planes " + std::to_string(nearClip) + ", " + std::to_string(farClip) +
                  " do not satisfy 0 < near < far");
  near_ = nearClip;
  far_ = farClip;
  return true;
}

bool CameraProjection::SetScreenSize(int width, int height) {
  // A zero height would make Aspect() divide by zero, and a zero width would do the same in
  // ScreenToViewportPoint.
  if (width <= 0 || height <= 0)
    return Reject("screen size " + std::to_string(width) + " x " + std::to_string(height) +
                  " is not positive");
  width_ = width;
  height_ = height;
  return true;
}

glm::mat4 CameraProjection::ViewMatrix() const {
  // Local space has +z forward; GL view space has the camera looking down -z, hence the flip.
  const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(rotation_));
  // Applied right to left: move the camera to the origin, undo its rotation, then flip z.
  return flipZ * inverseRotation * glm::translate(glm::mat4(1.0f), -position_);
}

glm::mat4 CameraProjection::ProjectionMatrix() const {
  if (IsOrthographic()) {
    // The depth passed here is arbitrary, since orthographic extents ignore it.
    const glm::vec2 half = HalfExtentAt(1.0f);
    return glm::orthoRH_NO(-half.x, half.x, -half.y, half.y, near_, far_);
  }
  return glm::perspectiveRH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

glm::vec2 CameraProjection::HalfExtentAt(float depth) const {
  if (IsOrthographic()) return {orthographicSize_ * Aspect(), orthographicSize_};
  // Grows linearly with depth: at 60 degrees and depth 10 the half height is about 5.77. A
  // negative depth gives negative extents, which is what mirrors points behind the camera.
  const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f) * depth;
  return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 CameraProjection::ToLocal(const glm::vec3& world) const {
  return glm::conjugate(rotation_) * (world - position_);
}

// Inverse of ToLocal, so the rotation comes before the offset.
glm::vec3 CameraProjection::ToWorld(const glm::vec3& local) const {
  return position_ + rotation_ * local;
}

glm::vec3 CameraProjection::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 local = ToLocal(world);
  float divisor = local.z;
  // copysign keeps the point on its own side of the camera plane. Only the divisor is clamped; the
  // returned z is the true depth.
  if (std::abs(divisor) < kMinDepth) divisor = std::copysign(kMinDepth, divisor);
  const glm::vec2 half = HalfExtentAt(IsOrthographic() ? 1.0f : divisor);
  // Maps -half..half to 0..1. In a 60 degree view, a point 10 ahead and 5.77 above the axis lands
  // at y = 1, the top edge.
  return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

glm::vec3 CameraProjection::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 CameraProjection::ViewportToWorldPoint(const glm::vec3& viewport) const {
  // At depth 0 a perspective view has no extent, so every viewport point maps to the camera
  // position.
  const glm::vec2 half = HalfExtentAt(viewport.z);
  return ToWorld({(2.0f * viewport.x - 1.0f) * half.x, (2.0f * viewport.y - 1.0f) * half.y,
                  viewport.z});
}

glm::vec3 CameraProjection::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 CameraProjection::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return {viewport.x * static_cast<float>(width_), viewport.y * static_cast<float>(height_),
          viewport.z};
}

glm::vec3 CameraProjection::ScreenToViewportPoint(const glm::vec3& screen) const {
  return {screen.x / static_cast<float>(width_), screen.y / static_cast<float>(height_), screen.z};
}

Ray CameraProjection::ViewportPointToRay(const glm::vec3& viewport) const {
  // The near plane is always in front of the eye, so the perspective direction below has a length
  // to normalise.
  const glm::vec3 onNearPlane = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  if (IsOrthographic()) return {onNearPlane, Forward()};
  return {onNearPlane, glm::normalize(onNearPlane - position_)};
}

Ray CameraProjection::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
