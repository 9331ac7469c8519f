/*
 * Picks the sprite and camera on activation and sizes the sprite once, so a later screen change
 * shows only after another enable or resize call.
 */
#include "ui/fitting/FillToScreen.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

void FillToScreen::OnEnable() {
  ResizeSpriteToScreen(sprite ? sprite.get() : gameObject().GetComponent<engine::SpriteRenderer>());
}

void FillToScreen::ResizeSpriteToScreen(engine::SpriteRenderer* renderer) {
  if (!renderer) return;
  const engine::Camera* lens = camera ? camera.get() : engine::Camera::main();
  if (!lens) {
    engine::Debug::LogError("FillToScreen on '" + gameObject().name() + "': no camera to fill");
    return;
  }
  engine::Transform& target = renderer->transform();
  // Reset before measuring, so that a stretch from an earlier call is not counted in the size.
  target.SetLocalScale(glm::vec3(1.0f));
  const glm::vec2 size = renderer->boundsSize();
  if (size.x <= 0.0f || size.y <= 0.0f) {
    engine::Debug::LogError("FillToScreen on '" + gameObject().name() + "': the sprite has no size");
    return;
  }
  const float halfHeight = lens->orthographicSize;
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // With half-height 5, a 1080 x 1920 screen and a 2 x 4 sprite: x = 10 * 0.5625 / 2 = 2.8125, y =
  // 10 / 4 = 2.5.
  target.SetLocalScale({2.0f * halfHeight * aspect / size.x, 2.0f * halfHeight / size.y, 0.0f});
}
