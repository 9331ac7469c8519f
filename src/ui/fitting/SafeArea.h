#pragma once
// Moves a UI element clear of a notch: Apply shifts it by the `top` / `bottom` insets on a
// notched device and puts it back otherwise. The element's layout is captured the first time
// it is needed and never again, so repeated calls do not add up. Needs a RectTransform.
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

class SafeArea : public engine::Component {
  ENGINE_COMPONENT(SafeArea)

 public:
  float top = 0.0f;     // UI units
  float bottom = 0.0f;  // UI units

  // This platform has no notched devices.
  static bool iPhoneX() { return false; }
  // Whether the device has a notch; the device layer may install its own answer. Unset: iPhoneX().
  static inline std::function<bool()> deviceHasNotch;

  SafeArea() = default;

  // ApplyX() on a notched device, RestoreX() otherwise.
  void Apply();
  // Point-anchored: up by `bottom` when anchored at the bottom edge, else down by `top`.
  // Stretched: the lower edge up by `bottom`, the upper edge down by `top`.
  void ApplyX();
  // Puts the captured layout back.
  void RestoreX();

 private:
  engine::RectTransform* Rect();
  static bool PointAnchored(const engine::RectTransform& rect);
  glm::vec2 CapturedPosition(const engine::RectTransform& rect);
  glm::vec2 CapturedOffsetMin(const engine::RectTransform& rect);
  glm::vec2 CapturedOffsetMax(const engine::RectTransform& rect);

  std::optional<glm::vec2> anchoredPosition_;
  std::optional<glm::vec2> offsetMin_;
  std::optional<glm::vec2> offsetMax_;
};
