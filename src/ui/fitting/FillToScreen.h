#pragma once
// Stretches a background sprite to cover exactly the view of an orthographic camera, each axis
// on its own, when its object becomes active.
#include "platform/core/Object.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/SpriteRenderer.h"

class FillToScreen : public engine::Component {
  ENGINE_COMPONENT(FillToScreen)

 public:
  // The sprite to stretch; unset: the sprite renderer on this object.
  engine::Ref<engine::SpriteRenderer> sprite;
  // The camera whose view it fills; unset: the main camera.
  engine::Ref<engine::Camera> camera;

  FillToScreen() = default;
  void Fields(auto& v) { v(sprite, camera); }

  void OnEnable() override;
  // Sets the renderer object's scale to (2s * W / H / w, 2s / h, 0): s the camera's
  // orthographic half-height, W x H the screen in pixels, w x h the sprite's size at scale 1.
  // Nothing happens without a renderer; a missing camera or an empty sprite is logged.
  void ResizeSpriteToScreen(engine::SpriteRenderer* renderer);
};
