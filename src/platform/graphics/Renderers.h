#pragma once
// What a game object looks like: a built-in mesh, a stick-man posed by its animator, or a
// camera-facing text label. Each registers with the render system while enabled; headless runs
// keep them as plain data.
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/Material.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/StickMan.h"
#include "platform/scene/Component.h"

namespace engine {

// Common registration with the render system.
class Renderable : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  WorldSystem* RegistersWith() const override;
  bool castShadow = false;
  float shadowRadius = 0.35f;

 private:
  friend class RenderSystem;
  // Place in the render system's list while registered; a copy starts unregistered.
  struct Slot {
    int index = -1;
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) { return *this; }
  };
  Slot renderSlot_;
};

class MeshRenderer : public Renderable {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  BuiltinMesh mesh = BuiltinMesh::Box;
  MaterialRef material;
  glm::vec4 tint{1.0f};
  // Extra placement of the mesh inside its object (lets one object show a scaled shape).
  glm::vec3 meshOffset{0.0f};
  glm::vec3 meshScale{1.0f};
};

class StickManRenderer : public Renderable {
  ENGINE_COMPONENT(StickManRenderer)
 public:
  StickManRenderer() {
    castShadow = true;
    shadowRadius = 0.3f;
  }
  MaterialRef material;
  glm::vec4 tint{1.0f};
  float scale = 1.0f;
  // Used when the object has no animator.
  StickManState state = StickManState::Idle;
  float phase = 0.0f;
  // Maps an animator state name ("Run", "Idle", "Fight", "Happy", "Die"/"Dead", "Jump") to a pose.
  static StickManState StateFromName(const std::string& name);
};

class TextLabel : public Renderable {
  ENGINE_COMPONENT(TextLabel)
 public:
  std::string text;
  glm::vec4 color{1.0f};
  float worldHeight = 0.6f;
  // With a plate (alpha above 0) the label is a badge drawn on the picture over the world, so
  // nothing standing in front of it hides it: white text on the plate, rimmed in `color`, the
  // badge's bottom centre on the object's position, never smaller than `minHeight` and kept
  // `margin` inside the picture's edges (both shares of the picture's height).
  struct Badge {
    glm::vec4 plate{0.0f};
    float minHeight = 0.0f;
    float margin = 0.0f;
    float fill = -1.0f;  // 0..1: a bar under the text, in `color`, filled to this share (health); below 0 none
  } badge;
};

}  // namespace engine
