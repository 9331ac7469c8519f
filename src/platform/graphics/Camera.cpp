/*
 * Chooses the camera that draws the screen and builds projections from a camera's lens fields and
 * its transform, computed afresh on each call so that a moved camera needs no update step.
 */
#include "platform/graphics/Camera.h"

#include "platform/scene/World.h"

namespace engine {

Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  Camera* fallback = nullptr;
  for (Camera* camera : world->FindObjectsOfType<Camera>()) {
    if (!camera->enabled() || camera->targetTexture) continue;
    if (camera->isMain) return camera;
    // Remembered but not returned yet, because a camera marked main may still follow in the list.
    if (!fallback) fallback = camera;
  }
  return fallback;
}

CameraProjection Camera::Projection() const {
  const ScreenState& screen = world().screen();
  return Projection(screen.width, screen.height);
}

// The pixel size is a parameter so that a camera drawing into a texture gets that picture's
// proportions instead of the screen's.
CameraProjection Camera::Projection(int pixelWidth, int pixelHeight) const {
  CameraProjection projection =
      orthographic ? CameraProjection::Orthographic(orthographicSize, nearClipPlane, farClipPlane, pixelWidth, pixelHeight)
                   : CameraProjection::Perspective(fieldOfView, nearClipPlane, farClipPlane, pixelWidth, pixelHeight);
  projection.SetPosition(transform().position());
  projection.SetRotation(transform().rotation());
  return projection;
}

}  // namespace engine
