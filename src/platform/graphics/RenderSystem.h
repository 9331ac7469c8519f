#pragma once
// Draws the world each frame through the renderer, when one is attached (a window exists):
// the main camera's view of every enabled mesh, stick-man and label, then the overlay (the UI).
// Headless runs attach nothing and this costs nothing per frame.
#include <functional>
#include <vector>

#include "platform/render/StickManBatch.h"
#include "platform/scene/World.h"

namespace engine {

class Renderer;
class Renderable;
class Material;

class RenderSystem : public WorldSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Render;

  void Attach(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }
  // Drawn after the 3D pass, into the same frame (the UI).
  std::function<void(Renderer&)> overlay;

  void Register(Renderable& renderable);
  void Unregister(Renderable& renderable);
  size_t registeredCount() const { return renderables_.size(); }

  void Step() override;

 private:
  unsigned MaterialFor(Material* material);
  void DrawScene();

  Renderer* renderer_ = nullptr;
  std::vector<Renderable*> renderables_;
  struct Batch {
    Material* material = nullptr;
    StickManBatch figures;
    int count = 0;  // figures added this frame; an empty batch is dropped (its material may be gone)
  };
  std::vector<Batch> batches_;
  std::vector<glm::vec3> shadowPoints_;
};

}  // namespace engine
