/*
 * Turns a widget's object name into a screen point where a tap would reach it. LocateTapTarget
 * brings the layout up to date and tries each rectangle of that name, and TapPointOf decides for
 * one rectangle by state, position and a raycast.
 */
#include "app/WidgetTap.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/menus/Panel.h"

namespace throng::app {
namespace {

// The popup the object belongs to, else its root: the group a covering element may come from.
const engine::Transform& OwnerOf(const engine::Transform& transform) {
  // Climbs from the object itself, so the nearest enclosing Panel wins when panels are nested.
  const engine::Transform* at = &transform;
  while (true) {
    if (at->gameObject().GetComponent<Panel>()) return *at;
    if (!at->parent()) return *at;
    at = at->parent();
  }
}

}  // namespace

std::optional<glm::vec2> TapPointOf(engine::World& world, const engine::RectTransform& rect) {
  const engine::GameObject& object = rect.gameObject();
  if (!object.activeInHierarchy() || !engine::GroupsAllowInteraction(object)) return std::nullopt;
  const engine::Button* button = object.GetComponent<engine::Button>();
  if (button && !button->IsInteractable()) return std::nullopt;
  glm::vec3 corners[4];
  rect.GetWorldCorners(corners);
  // Corners 0 and 2 are taken as diagonal opposites, so their midpoint is the centre.
  const glm::vec2 centre = 0.5f * (glm::vec2(corners[0]) + glm::vec2(corners[2]));
  const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) return std::nullopt;
  const engine::UiHit hit = engine::UiSystem::Of(world).Raycast(centre);
  if (!hit.object || !hit.interactable) return std::nullopt;
  const engine::Transform& hitTransform = hit.object->transform();
  if (hitTransform.IsChildOf(object.transform())) return centre;
  // A widget with a Button must be hit itself; only one without may be covered by its own popup.
  if (!button && hitTransform.IsChildOf(OwnerOf(object.transform()))) return centre;
  return std::nullopt;
}


std::optional<glm::vec2> LocateTapTarget(engine::World& world, const std::string& name) {
  // The corners and the raycast depend on positions, so the layout has to be current first.
  engine::UiSystem::Of(world).RefreshLayout();
  for (engine::RectTransform* rect : world.FindObjectsOfType<engine::RectTransform>()) {
    if (rect->gameObject().name() != name) continue;
    // Several objects may share the name; one that cannot be tapped does not end the search.
    if (std::optional<glm::vec2> point = TapPointOf(world, *rect)) return point;
  }
  return std::nullopt;
}

}  // namespace throng::app
