#pragma once
// Keeps a perspective camera's horizontal view angle at `horizontalFoV` on any aspect ratio by
// setting its vertical field of view every frame: 2 atan(tan(h / 2) * H / W). Needs a Camera on
// its object.
#include "platform/core/Object.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Component.h"

class MatchWidth : public engine::Component {
  ENGINE_COMPONENT(MatchWidth)

 public:
  float horizontalFoV = 90.0f;  // degrees
  // The camera on this object (taken when it starts).
  engine::Ref<engine::Camera> _camera;

  MatchWidth() = default;
  void Fields(auto& v) { v(horizontalFoV, _camera); }

  // The vertical angle in degrees that gives `horizontalDegrees` across a W x H screen.
  static float VerticalFieldOfView(float horizontalDegrees, float width, float height);

  void Start() override;
  // Two trigonometric calls.
  void Update() override;
};
