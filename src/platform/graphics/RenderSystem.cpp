/*
 * Draws one frame per Step: cameras with a target texture first, then the main camera to the
 * screen, then the UI. Renderables add themselves to a flat list when enabled, and DrawScene walks
 * that list once per camera, submitting meshes directly while gathering figures, shadows and
 * badges to submit together at the end. Materials, meshes and render targets are created on the
 * renderer at first use. Meshes and targets are tracked through weak pointers, so the caches do
 * not keep them alive, and are released at the start of a later frame.
 */
#include "platform/graphics/RenderSystem.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/RoomAhead.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/CustomMeshRenderer.h"
#include "platform/graphics/LabelBadge.h"
#include "platform/graphics/Renderers.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace engine {

// Registration follows enabling, which is why DrawScene walks the list without an enabled check.
void Renderable::OnEnable() { world().System<RenderSystem>().Register(*this); }
void Renderable::OnDisable() { world().System<RenderSystem>().Unregister(*this); }
WorldSystem* Renderable::RegistersWith() const { return &world().System<RenderSystem>(); }

// A name not listed here falls back to Idle.
StickManState StickManRenderer::StateFromName(const std::string& name) {
  if (name == "Run") return StickManState::Run;
  if (name == "Fight") return StickManState::Fight;
  if (name == "Happy") return StickManState::Happy;
  if (name == "Die" || name == "Dead") return StickManState::Dead;
  if (name == "Jump") return StickManState::Jump;
  return StickManState::Idle;
}

void RenderSystem::Register(Renderable& renderable) {
  // A slot of 0 or more means already listed; a second entry would be drawn twice and break
  // removal by slot.
  if (renderable.renderSlot_.index >= 0) return;
  renderable.renderSlot_.index = static_cast<int>(renderables_.size());
  renderables_.push_back(&renderable);
}

void RenderSystem::MakeRoomFor(int renderables) {
  // A negative count cast to size_t would ask for an enormous list, so it is ignored.
  if (renderables > 0) MakeRoom(renderables_, static_cast<size_t>(renderables));
}

// Swap-removal through the remembered slot: the order of the list carries no meaning.
void RenderSystem::Unregister(Renderable& renderable) {
  const int slot = renderable.renderSlot_.index;
  // The entry must really be this renderable; otherwise the swap would drop somebody else from the
  // list.
  if (slot < 0 || slot >= static_cast<int>(renderables_.size()) || renderables_[slot] != &renderable) return;
  Renderable* last = renderables_.back();
  renderables_[slot] = last;
  last->renderSlot_.index = slot;
  renderables_.pop_back();
  // Must come after the moved entry's slot is written: when the removed renderable is itself the
  // last one, both writes hit the same object and -1 has to win.
  renderable.renderSlot_.index = -1;
}

// Uploads lazily by comparing versions. A new material has version 1 and gpuVersion 0, so it is
// created at its first draw. SetColor then makes the version 2, and the next draw updates the
// existing id once, however many objects share it.
unsigned RenderSystem::MaterialFor(Material* material) {
  if (!material) return 1;  // the renderer's plain white
  if (material->gpuId == 0 || material->gpuVersion != material->version()) {
    MaterialDesc desc;
    desc.colour = material->color();
    desc.lit = material->lit();
    desc.transparent = material->transparent();
    desc.doubleSided = material->doubleSided();
    if (material->gpuId == 0) material->gpuId = renderer_->CreateMaterial(desc);
    else renderer_->SetMaterial(material->gpuId, desc);
    material->gpuVersion = material->version();
  }
  return material->gpuId;
}

// `mesh` must not be null. An expired entry locks to null and so cannot match, even if a new mesh
// was allocated at the old address.
unsigned RenderSystem::MeshFor(const std::shared_ptr<const MeshData>& mesh) {
  for (const UploadedMesh& uploaded : uploadedMeshes_)
    if (uploaded.data.lock() == mesh) return uploaded.id;
  const unsigned id = renderer_->CreateMesh(*mesh);
  uploadedMeshes_.push_back({mesh, id});
  return id;
}

void RenderSystem::FreeUnusedMeshes() {
  std::erase_if(uploadedMeshes_, [this](const UploadedMesh& uploaded) {
    if (!uploaded.data.expired()) return false;
    renderer_->DestroyMesh(uploaded.id);
    return true;
  });
}

// Returns 0 when the renderer could not make the target, and the caller then skips that camera.
RenderTargetId RenderSystem::TargetFor(const std::shared_ptr<RenderTexture>& picture) {
  if (picture->target) return picture->target;
  for (const MadeTarget& made : targets_)
    if (made.picture.lock() == picture) return 0;  // tried before, refused
  picture->target = renderer_->CreateRenderTarget(picture->size);
  picture->texture = picture->target ? renderer_->RenderTargetTexture(picture->target) : 0;
  // Recorded even when the id is 0: that entry is what stops a refused picture from being tried
  // again every frame.
  targets_.push_back({picture, picture->target});
  return picture->target;
}

void RenderSystem::FreeUnusedTargets() {
  std::erase_if(targets_, [this](const MadeTarget& made) {
    if (!made.picture.expired()) return false;
    // A refused picture has an entry but nothing to destroy.
    if (made.id) renderer_->DestroyRenderTarget(made.id);
    return true;
  });
}

void RenderSystem::DrawOffscreenCameras() {
  for (Camera* camera : owner().FindObjectsOfType<Camera>()) {
    if (!camera->enabled() || !camera->targetTexture) continue;
    if (const RenderTargetId target = TargetFor(camera->targetTexture))
      DrawScene(camera, target, camera->targetTexture->size);
  }
}

void RenderSystem::Step() {
  if (!renderer_) return;
  renderer_->BeginFrame();
  // Freeing precedes drawing, so uploads whose owners are gone make way before this frame creates
  // new ones.
  FreeUnusedMeshes();
  FreeUnusedTargets();
  DrawOffscreenCameras();
  // The main camera may be null; DrawScene then uses default pass settings, so the frame still
  // gets a pass for the UI to follow.
  DrawScene(Camera::main(), 0, renderer_->TargetSize(0));
  if (UiSystem* ui = owner().FindSystem<UiSystem>()) ui_.Draw(*renderer_, ui->BuildDrawList());
}

void RenderSystem::DrawScene(const Camera* camera, RenderTargetId target, glm::ivec2 size) {
  PassSettings pass;
  pass.target = target;
  std::uint32_t layers = Camera::kDefaultCullingMask;
  glm::vec3 eye(0.0f);
  if (camera) {
    eye = camera->transform().position();
    const CameraProjection projection = camera->Projection(size.x, size.y);
    pass.view = projection.ViewMatrix();
    pass.projection = projection.ProjectionMatrix();
    pass.clearColour = camera->backgroundColor;
    pass.sky = camera->sky;
    layers = camera->cullingMask;
  }
  renderer_->BeginPass(pass);
  // Figures wholly outside the picture are not posed or drawn (with no camera, none is skipped).
  const Frustum frustum(camera ? pass.projection * pass.view : glm::mat4(0.0f));
  // The lists are shared by all scenes of a frame, so each scene empties them first. Batches
  // themselves stay and are found again by material.
  for (Batch& batch : batches_) {
    batch.figures.Clear();
    batch.count = 0;
  }
  shadowPoints_.clear();
  badges_.Clear();
  const FontId font = renderer_->DefaultFont();

  for (Renderable* renderable : renderables_) {
    // One mask bit per layer: the default mask has bit 31 clear, so layer 31 is skipped.
    if (((layers >> renderable->gameObject().layer()) & 1u) == 0) continue;
    const Transform& transform = renderable->transform();
    // Flattened to the ground and lifted slightly: (3, 2, 5) becomes (3, 0.01, 5). This runs
    // before the frustum test, so a figure that is skipped still leaves its shadow point.
    if (renderable->castShadow) shadowPoints_.push_back(transform.position() * glm::vec3(1, 0, 1) + glm::vec3(0, 0.01f, 0));
    if (auto* mesh = dynamic_cast<MeshRenderer*>(renderable)) {
      // The scale is applied to the mesh before the offset, so meshOffset is in the object's own
      // units and not multiplied by meshScale.
      const glm::mat4 model = glm::scale(glm::translate(transform.localToWorldMatrix(), mesh->meshOffset), mesh->meshScale);
      renderer_->Submit(renderer_->Builtin(mesh->mesh), MaterialFor(mesh->material.get()), model, mesh->tint);
    } else if (auto* custom = dynamic_cast<CustomMeshRenderer*>(renderable)) {
      if (custom->mesh && !custom->mesh->Empty())
        renderer_->Submit(MeshFor(custom->mesh), MaterialFor(custom->material.get()), transform.localToWorldMatrix(),
                          custom->tint);
    } else if (auto* figure = dynamic_cast<StickManRenderer*>(renderable)) {
      StickManState state = figure->state;
      float phase = figure->phase;
      // An Animator on the same object overrides the state and phase set on the renderer.
      if (const Animator* animator = figure->gameObject().GetComponent<Animator>()) {
        state = StickManRenderer::StateFromName(animator->currentStateName());
        phase = animator->phase();
      }
      Material* material = figure->material.get();
      // Batches are keyed by the material's address; figures without a material share the null
      // batch.
      auto batch = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) { return b.material == material; });
      if (batch == batches_.end()) {
        batches_.push_back({material, {}, 0});
        batch = batches_.end() - 1;
      }
      const glm::mat4 model = glm::scale(transform.localToWorldMatrix(), glm::vec3(figure->scale));
      // The batch may have just been created for this figure, so a batch can end up with a count
      // of 0.
      if (StickManOutside(frustum, model)) continue;
      const glm::vec3 offset = glm::vec3(model[3]) - eye;
      // Detail is chosen from the squared distance to the eye, which avoids a square root per
      // figure.
      batch->figures.Add(model, poses_.Pose(state, phase), figure->tint, figureDetail_.For(glm::dot(offset, offset)));
      ++batch->count;
    } else if (auto* label = dynamic_cast<TextLabel*>(renderable)) {
      if (font && !label->text.empty()) {
        // A plate with any opacity selects the badge style; otherwise the text is placed in the
        // world.
        if (label->badge.plate.a > 0.0f) badges_.Add(*renderer_, font, *label, pass, glm::vec2(size));
        else renderer_->SubmitWorldText(font, label->text, transform.position(), label->worldHeight, label->color);
      }
    }
  }
  // Empty batches must go before the submit loop: one left from an earlier scene may hold the
  // address of a material that no longer exists, and MaterialFor would read it.
  batches_.erase(std::remove_if(batches_.begin(), batches_.end(), [](const Batch& b) { return b.count == 0; }),
                 batches_.end());
  for (Batch& batch : batches_) batch.figures.Submit(*renderer_, MaterialFor(batch.material));
  if (!shadowPoints_.empty()) renderer_->SubmitBlobShadows(shadowPoints_, 0.35f);
  // Badges wait until the whole list is walked, because placing them needs all of them at once.
  badges_.Draw(*renderer_, font, glm::vec2(size));
  renderer_->EndPass();
}

}  // namespace engine
