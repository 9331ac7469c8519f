#pragma once
// A sprite drawn in the 3D world (a background, for instance): a quad in the object's local xy
// plane, centred on its position, facing along its -z. Its size in world units is the bitmap's
// pixels divided by pixelsPerUnit, times the object's scale. The renderer draws it with the
// sprite's bitmap (SpriteLibrary) multiplied by `color`.
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/SpriteLibrary.h"

namespace engine {

class SpriteRenderer : public Component {
  ENGINE_COMPONENT(SpriteRenderer)

 public:
  glm::vec4 color{1.0f};
  float pixelsPerUnit = 100.0f;

  SpriteRenderer() = default;
  // By name (SpriteLibrary); an unknown name logs an error and clears the sprite.
  void SetSprite(std::string_view name) { sprite_ = name.empty() ? 0 : SpriteLibrary::Find(name); }
  void SetSprite(SpriteId id) { sprite_ = id; }
  SpriteId sprite() const { return sprite_; }

  // Size at scale 1, in world units; zero without a sprite.
  glm::vec2 spriteSize() const;
  // Size of the drawn quad in world units at the object's current (lossy) scale.
  glm::vec2 boundsSize() const;

 private:
  SpriteId sprite_ = 0;
};

}  // namespace engine
