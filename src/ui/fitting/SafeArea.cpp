/*
 * Shifts a UI element by fixed insets, or puts it back, working from a remembered layout rather
 * than the current one. Apply picks the direction and has to be called from outside. Both
 * directions branch on whether the anchors coincide, since a point-anchored element is moved by
 * its position and a stretched one by its two edges. Each branch captures only the values it uses.
 */
#include "ui/fitting/SafeArea.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

engine::RectTransform* SafeArea::Rect() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) engine::Debug::LogError("SafeArea on '" + gameObject().name() + "' needs a RectTransform");
  return rect;
}

bool SafeArea::PointAnchored(const engine::RectTransform& rect) {
  const glm::vec2 d = rect.anchorMax() - rect.anchorMin();
  // Compares the squared distance, so anchors less than 0.01 apart count as one point.
  return glm::dot(d, d) < 0.0001f;
}

glm::vec2 SafeArea::CapturedPosition(const engine::RectTransform& rect) {
  // Must run before the first write to the rect, or the shifted position would be stored as the
  // original.
  if (!anchoredPosition_) anchoredPosition_ = rect.anchoredPosition();
  return *anchoredPosition_;
}
glm::vec2 SafeArea::CapturedOffsetMin(const engine::RectTransform& rect) {
  if (!offsetMin_) offsetMin_ = rect.offsetMin();
  return *offsetMin_;
}
glm::vec2 SafeArea::CapturedOffsetMax(const engine::RectTransform& rect) {
  if (!offsetMax_) offsetMax_ = rect.offsetMax();
  return *offsetMax_;
}

void SafeArea::Apply() {
  const bool notch = deviceHasNotch ? deviceHasNotch() : iPhoneX();
  if (notch) ApplyX();
  else RestoreX();
}

void SafeArea::ApplyX() {
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  if (PointAnchored(*rect)) {
    const glm::vec2 captured = CapturedPosition(*rect);
    const bool atBottom = std::abs(rect->anchorMin().y) < 0.001f;
    rect->SetAnchoredPosition(atBottom ? glm::vec2(captured.x, captured.y + bottom)
                                       : glm::vec2(captured.x, captured.y - top));
  } else {
    const glm::vec2 lower = CapturedOffsetMin(*rect);
    // Both edges are captured before either is written. With edges at 0, bottom 30 and top 40, the
    // offsets become 30 and -40, on repeated calls too.
    const glm::vec2 upper = CapturedOffsetMax(*rect);
    rect->SetOffsetMin({lower.x, lower.y + bottom});
    rect->SetOffsetMax({upper.x, upper.y - top});
  }
}

void SafeArea::RestoreX() {
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  if (PointAnchored(*rect)) {
    // If nothing was captured yet, this stores the current position and writes it back unchanged.
    rect->SetAnchoredPosition(CapturedPosition(*rect));
  } else {
    const glm::vec2 lower = CapturedOffsetMin(*rect);
    const glm::vec2 upper = CapturedOffsetMax(*rect);
    rect->SetOffsetMin(lower);
    rect->SetOffsetMax(upper);
  }
}
