#include "crowd/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

// The share of the picture's height along its top that framed figures leave to the HUD's level
// label and progress bar (they end 16 % down in the 1080 x 1920 layout, which scales with the
// height in a wide picture too).
constexpr float kHudTop = 0.18f;

float HalfHorizontalTan(const Lens& lens) { return std::tan(glm::radians(lens.verticalFov) * 0.5f) * lens.aspect; }
float HalfVerticalTan(const Lens& lens) { return std::tan(glm::radians(lens.verticalFov) * 0.5f); }

// The camera's forward direction for a pitch (down) and a yaw (right of +z), in degrees.
glm::vec3 Forward(float pitch, float yaw) {
  const float p = glm::radians(pitch), y = glm::radians(yaw);
  return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

float YawOf(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// Distance from the centre that shows a half-width and a half-height whole in the picture
// below the HUD's top strip.
float DistanceFor(float halfWidth, float halfHeight, float fill, const Lens& lens) {
  return std::max(halfWidth / HalfHorizontalTan(lens), halfHeight / (HalfVerticalTan(lens) * (1.0f - kHudTop))) / fill;
}

// `distance` from `centre` along the view, raised along the camera's up so that the centre
// shows in the middle of the picture below the HUD's top strip.
CameraPose Pose(const glm::vec3& centre, float pitch, float yaw, float distance, const Lens& lens) {
  const glm::vec3 forward = Forward(pitch, yaw);
  const float y = glm::radians(yaw);
  const glm::vec3 right(std::cos(y), 0.0f, -std::sin(y));
  const glm::vec3 up = glm::cross(forward, right);
  const float raise = kHudTop * HalfVerticalTan(lens) * distance;
  return {centre - forward * distance + up * raise, {pitch, yaw, 0.0f}};
}

}  // namespace

CameraPose FrameFromSide(const glm::vec3& from, const glm::vec3& to, float height, const Framing& framing,
                         const Lens& lens) {
  const float margin = framing.margin;
  glm::vec3 along = to - from;
  along.y = 0.0f;
  const float span = glm::length(along);
  along = span > 1e-4f ? along / span : glm::vec3(0.0f, 0.0f, 1.0f);
  // Looking across the line, from its right-hand side towards its left.
  const glm::vec3 look(-along.z, 0.0f, along.x);
  const glm::vec3 centre = (from + to) * 0.5f + glm::vec3(0.0f, height * 0.5f, 0.0f);
  // Pitched down, the figures' height shows shortened and the depth of the pair (its margin)
  // takes a share of the picture's height.
  const float p = glm::radians(framing.pitch);
  const float halfHeight = (height * 0.5f + margin) * std::cos(p) + margin * std::sin(p);
  return Pose(centre, framing.pitch, YawOf(look), DistanceFor(span * 0.5f + margin, halfHeight, framing.fill, lens), lens);
}

CameraPose FrameFigure(const glm::vec3& subject, const glm::vec3& facing, float height, const Framing& framing,
                       const Lens& lens) {
  const float margin = framing.margin;
  glm::vec3 look(facing.x, 0.0f, facing.z);
  look = glm::length(look) > 1e-4f ? glm::normalize(look) : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 centre = subject + glm::vec3(0.0f, height * 0.5f, 0.0f);
  const float p = glm::radians(framing.pitch);
  const float halfHeight = (height * 0.5f + margin) * std::cos(p) + margin * std::sin(p);
  return Pose(centre, framing.pitch, YawOf(look), DistanceFor(margin, halfHeight, framing.fill, lens), lens);
}

float PullBackFor(float radius, float distance, float fill, const Lens& lens) {
  if (distance <= 0.0f) return 1.0f;
  const float shown = HalfHorizontalTan(lens) * distance * fill;
  return std::max(1.0f, radius / shown);
}
