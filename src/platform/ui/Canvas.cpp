/*
 * Registers the canvas with the world's UiSystem while enabled and fits its transform and rect to
 * the screen.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UiSystem& ui = UiSystem::Of(world());
  // A new serial on every enable puts a re-enabled canvas after those of equal sortOrder.
  serial_ = ui.NextCanvasSerial();
  ui.AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

// Setters run only on a difference, so an unchanged screen does not disturb the layout. With
// 1600x1200 pixels and a factor of 2, the centre is (800, 600) and the rect 800x600 units, which
// the scale brings back to 1600x1200 pixels.
void Canvas::FitToScreen(glm::vec2 screenPixels) {
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFor(screenPixels) : 1.0f;
  Transform& t = transform();
  const glm::vec3 scale(scaleFactor_, scaleFactor_, 1.0f);
  if (t.localScale() != scale) t.SetLocalScale(scale);
  if (t.localRotation() != glm::quat(1, 0, 0, 0)) t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  const glm::vec3 centre(0.5f * screenPixels, 0.0f);
  if (t.localPosition() != centre) t.SetLocalPosition(centre);
  if (auto* rect = gameObject().GetComponent<RectTransform>()) {
    if (rect->pivot() != glm::vec2(0.5f)) rect->SetPivot(glm::vec2(0.5f));
    const glm::vec2 size = screenPixels / scaleFactor_;
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
  }
}

}  // namespace engine
