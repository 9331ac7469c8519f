/*
 * Finds the camera once at start, then rewrites its vertical angle each frame, so screen size
 * changes are followed and any other value set there is overwritten.
 */
#include "ui/fitting/MatchWidth.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

float MatchWidth::VerticalFieldOfView(float horizontalDegrees, float width, float height) {
  // 90 degrees on 1920 x 1080: tan(45) * 0.5625 = 0.5625, whose arctangent doubled is about 58.7
  // degrees.
  return 2.0f * std::atan(std::tan(horizontalDegrees * kDegToRad / 2.0f) * height / width) / kDegToRad;
}

void MatchWidth::Start() {
  if (!_camera) _camera = engine::Ref<engine::Camera>(gameObject().GetComponent<engine::Camera>());
  if (!_camera) engine::Debug::LogError("MatchWidth on '" + gameObject().name() + "' needs a camera");
}

void MatchWidth::Update() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  engine::Camera* camera = _camera.get();
  // A zero width would divide by zero; the camera keeps its last angle instead.
  if (!camera || width <= 0.0f || height <= 0.0f) return;
  camera->fieldOfView = VerticalFieldOfView(horizontalFoV, width, height);
}
