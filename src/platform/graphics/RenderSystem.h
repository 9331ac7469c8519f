#pragma once
// Draws the world each frame through the renderer, when one is attached (a window exists):
// first each enabled camera that has a targetTexture into its picture, then the main camera's
// view of every enabled mesh, stick-man and label on the layers it draws, then the UI on top.
// Headless runs attach nothing and this costs nothing per frame.
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/LabelBadge.h"
#include "platform/graphics/UiRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/StickManBatch.h"
#include "platform/scene/World.h"

namespace engine {

class Camera;
class Renderer;
class Renderable;
class Material;
struct MeshData;

class RenderSystem : public WorldSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Render;

  void Attach(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }

  void Register(Renderable& renderable);
  void Unregister(Renderable& renderable);
  // Room for `renderables` more in the list of registered ones.
  void MakeRoomFor(int renderables) override;
  size_t registeredCount() const { return renderables_.size(); }
  // Figures farther than `rule.coarseBeyond` from the camera are drawn with the coarse meshes.
  void SetFigureDetail(StickManDetailRule rule) { figureDetail_ = rule; }
  StickManDetailRule figureDetail() const { return figureDetail_; }

  void Step() override;

 private:
  unsigned MaterialFor(Material* material);
  // The upload of a code-made mesh (CustomMeshRenderer), made on its first draw.
  unsigned MeshFor(const std::shared_ptr<const MeshData>& mesh);
  void FreeUnusedMeshes();
  // The GPU target of a camera's picture, made on its first draw (0 when it cannot be made:
  // the renderer logs that once, and it is not tried again).
  RenderTargetId TargetFor(const std::shared_ptr<RenderTexture>& picture);
  void FreeUnusedTargets();
  void DrawOffscreenCameras();
  // One pass of `camera` (none: the default view) into `target` of `size` pixels.
  void DrawScene(const Camera* camera, RenderTargetId target, glm::ivec2 size);

  Renderer* renderer_ = nullptr;
  std::vector<Renderable*> renderables_;
  struct Batch {
    Material* material = nullptr;
    StickManBatch figures;
    int count = 0;  // figures added this frame; an empty batch is dropped (its material may be gone)
  };
  std::vector<Batch> batches_;
  StickManPoseTable poses_;
  StickManDetailRule figureDetail_;
  std::vector<glm::vec3> shadowPoints_;
  BadgeBoard badges_;
  UiRenderer ui_;
  struct UploadedMesh {
    std::weak_ptr<const MeshData> data;
    unsigned id = 0;
  };
  std::vector<UploadedMesh> uploadedMeshes_;
  struct MadeTarget {
    std::weak_ptr<RenderTexture> picture;
    RenderTargetId id = 0;
  };
  std::vector<MadeTarget> targets_;
};

}  // namespace engine
