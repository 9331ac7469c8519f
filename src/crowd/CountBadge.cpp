/*
 * Finds the top front of a group of figures and holds a label there. Attach styles the label and
 * points its badge at the group; LateUpdate then asks TopFront for a point, moves there and
 * switches the label by whether there was one. TopFront gathers the active figures into an Extent
 * in a single pass.
 */
#include "crowd/CountBadge.h"

#include <algorithm>
#include <limits>

#include "flow/content/Tuning.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr float kFigureTop = 1.2f;  // head top of a stick-man, in figure units

const engine::StickManRenderer* ActiveFigure(const engine::Transform& transform) {
  const engine::GameObject& object = transform.gameObject();
  if (!object.activeInHierarchy()) return nullptr;
  const auto* figure = object.GetComponent<engine::StickManRenderer>();
  return figure && figure->enabled() ? figure : nullptr;
}

struct Extent {
  glm::vec3 sum{0.0f};
  int count = 0;
  // Starting at minus infinity lets the first figure win even at negative coordinates; front and
  // top mean nothing while count is 0.
  float front = -std::numeric_limits<float>::infinity();
  float top = -std::numeric_limits<float>::infinity();

  void Add(const engine::Transform& transform, const engine::StickManRenderer& figure, glm::vec3 forward) {
    const glm::vec3 position = transform.position();
    sum += position;
    ++count;
    front = std::max(front, glm::dot(position, forward));
    // A figure of scale 1 whose transform is scaled by 1.5, standing at y 0, has its top at 1.8.
    top = std::max(top, position.y + kFigureTop * figure.scale * transform.lossyScale().y);
  }
};

}  // namespace

std::optional<glm::vec3> CountBadge::TopFront(const engine::Transform& figures) {
  const glm::vec3 forward = glm::normalize(glm::vec3(figures.forward().x, 0.0f, figures.forward().z));
  Extent extent;
  if (const engine::StickManRenderer* own = ActiveFigure(figures)) extent.Add(figures, *own, forward);
  const std::vector<engine::Transform*>& children = figures.children();
  // Fewer than 256 children divide to 0, and a step of 0 would never end, so the least is 1; 2560
  // children give 10, which reads every tenth.
  const std::size_t stride = std::max<std::size_t>(1, children.size() / kSampled);
  for (std::size_t i = 0; i < children.size(); i += stride) {
    const engine::Transform* child = children[i];
    if (!child) continue;
    if (const engine::StickManRenderer* figure = ActiveFigure(*child)) extent.Add(*child, *figure, forward);
  }
  if (extent.count == 0) return std::nullopt;
  glm::vec3 middle = extent.sum / static_cast<float>(extent.count);
  // Slides the mean along forward only, keeping its sideways place: a mean at 4 and a front of 6
  // move it by 2.
  middle += forward * (extent.front - glm::dot(middle, forward));
  middle.y = extent.top;
  return middle;
}

void CountBadge::LateUpdate() {
  const engine::Transform* root = figures.get();
  if (!root) return;
  const std::optional<glm::vec3> anchor = TopFront(*root);
  if (anchor) transform().SetPosition(*anchor);
  // Nothing left to count (a beaten enemy crowd): no badge.
  if (auto* label = gameObject().GetComponent<engine::TextLabel>(); label && label->enabled() != anchor.has_value())
    label->SetEnabled(anchor.has_value());
}

CountBadge* CountBadge::Attach(engine::TextLabel& label, engine::Transform& figures, bool players) {
  const Tuning::Badge& style = Tuning::Get().badge;
  label.badge.plate = {glm::vec3(style.plateGrey), style.plateAlpha};
  label.badge.minHeight = style.minHeight * (players ? 1.0f : style.othersShare);
  label.badge.margin = style.margin;
  auto* badge = label.gameObject().GetComponent<CountBadge>();
  // Attaching again restyles the label and retargets its existing badge instead of adding a
  // second.
  if (!badge) badge = label.gameObject().AddComponent<CountBadge>();
  badge->figures = &figures;
  return badge;
}
