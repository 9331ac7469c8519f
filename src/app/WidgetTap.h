#pragma once
// Finds where a pointer script's tap of a widget lands: the centre of the active widget of that
// object name whose controls take input (its Button, if it has one, interactable, and every
// CanvasGroup above it), on screen, and not covered: the topmost element under its centre is the
// widget itself, one of its parts, or (for a widget that does not catch the pointer itself, such
// as a picture on a popup) an element of the same popup.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace throng::app {

std::optional<glm::vec2> LocateTapTarget(engine::World& world, const std::string& name);
// Where a tap of this widget lands, by the same rules; nullopt when it cannot be tapped now.
std::optional<glm::vec2> TapPointOf(engine::World& world, const engine::RectTransform& rect);

}  // namespace throng::app
