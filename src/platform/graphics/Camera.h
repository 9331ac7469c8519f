#pragma once
// A camera on a game object: its transform is the pose, its fields the lens. Projects world
// points to the screen headless exactly as the renderer draws them.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/camera/CameraProjection.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  glm::vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
  // A sky graded behind the world and fog toward it (off by default: the background colour).
  SkySettings sky;
  // The main camera is the first enabled camera marked main (else the first enabled camera);
  // a camera with a targetTexture is never the main one.
  bool isMain = true;
  // Draws into this picture instead of the screen when set (the render system draws such
  // cameras before the screen, each frame they are enabled).
  std::shared_ptr<RenderTexture> targetTexture;
  // Objects on this layer are drawn only by cameras whose mask asks for it (a model a camera
  // pictures for the UI), so the default mask leaves it out.
  static constexpr int kOffscreenLayer = 31;
  static constexpr std::uint32_t kDefaultCullingMask = ~(1u << kOffscreenLayer);
  // The layers drawn, one bit per layer.
  std::uint32_t cullingMask = kDefaultCullingMask;

  bool Draws(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

  static Camera* main();

  // The lens and pose for the current screen (or `pixelSize` when given, e.g. a render texture).
  CameraProjection Projection() const;
  CameraProjection Projection(int pixelWidth, int pixelHeight) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return Projection().WorldToScreenPoint(world); }
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const { return Projection().WorldToViewportPoint(world); }
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return Projection().ScreenToWorldPoint(screen); }
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const { return Projection().ViewportToWorldPoint(viewport); }
  Ray ScreenPointToRay(const glm::vec3& screen) const { return Projection().ScreenPointToRay(screen); }
};

}  // namespace engine
