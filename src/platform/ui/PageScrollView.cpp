/*
 * Turns drags and page requests into one scroll position, counted in pages, and places the content
 * from it. A drag changes position_ directly; its release picks a target and hands it to MoveTo,
 * as GoToPage does, and Update then eases position_ towards page_. LayoutPages sizes and spaces
 * the pages, while ApplyPosition shifts the content that holds them. PageDots reads the current
 * page back and colours its children to match.
 */
#include "platform/ui/PageScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

// The index advances only for active children that have a RectTransform, so hiding a page closes
// the gap and renumbers those after it.
template <class Fn>
void ForEachPage(const RectTransform& content, Fn fn) {
  int index = 0;
  for (Transform* child : content.transform().children())
    if (child->gameObject().activeSelf())
      if (auto* page = child->gameObject().GetComponent<RectTransform>()) fn(*page, index++);
}

// Each RectTransform setter re-places a whole subtree and the layout runs every frame, so only
// values that differ are written.
void SetIfChanged(RectTransform& rect, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta,
                  glm::vec2 anchored) {
  if (rect.anchorMin() != anchorMin || rect.anchorMax() != anchorMax) rect.SetAnchors(anchorMin, anchorMax);
  if (rect.pivot() != pivot) rect.SetPivot(pivot);
  if (rect.sizeDelta() != sizeDelta) rect.SetSizeDelta(sizeDelta);
  if (rect.anchoredPosition() != anchored) rect.SetAnchoredPosition(anchored);
}

}  // namespace

int PageScrollView::pageCount() const {
  int count = 0;
  if (const RectTransform* pages = content.get()) ForEachPage(*pages, [&](RectTransform&, int) { ++count; });
  return count;
}

float PageScrollView::PageWidth() const {
  const auto* own = gameObject().GetComponent<RectTransform>();
  return own ? own->rect().width : 0.0f;
}

void PageScrollView::LayoutPages() {
  RectTransform* pages = content.get();
  if (!pages) return;
  const float width = PageWidth();
  const int count = pageCount();
  // The content keeps its own anchored position here; scrolling is left to ApplyPosition.
  SetIfChanged(*pages, {0, 0}, {0, 1}, {0, 0.5f}, {count * width, 0}, pages->anchoredPosition());
  ForEachPage(*pages, [&](RectTransform& page, int i) {
    // With a width of 400, page 1 is centred at 600 and covers 400 to 800 from the content's left
    // edge.
    SetIfChanged(page, {0, 0}, {0, 1}, {0.5f, 0.5f}, {width, 0}, {(i + 0.5f) * width, 0});
  });
}

void PageScrollView::ApplyPosition() {
  if (RectTransform* pages = content.get()) {
    const glm::vec2 target(-position_ * PageWidth(), 0.0f);
    if (pages->anchoredPosition() != target) pages->SetAnchoredPosition(target);
  }
}

void PageScrollView::OnEnable() {
  dragging_ = false;
  LayoutPages();
  ApplyPosition();
}

void PageScrollView::MoveTo(int page, bool animated) {
  const int last = std::max(pageCount() - 1, 0);
  page = std::clamp(page, 0, last);
  const bool changed = page != page_;
  page_ = page;
  // The duration test also keeps Update from dividing by zero. Without an animation, any running
  // move stops and the view lands on the page at once.
  if (animated && snapDuration > 0.0f && position_ != static_cast<float>(page)) {
    moving_ = true;
    from_ = position_;
    elapsed_ = 0.0f;
  } else {
    moving_ = false;
    position_ = static_cast<float>(page);
  }
  LayoutPages();
  ApplyPosition();
  // Invoked last, so a listener that calls GoToPage starts from finished state. Snapping back to
  // the same page invokes nothing.
  if (changed) onPageChanged.Invoke(page_);
}

void PageScrollView::GoToPage(int page, bool animated) { MoveTo(page, animated); }

void PageScrollView::Update() {
  LayoutPages();
  if (moving_ && !dragging_) {
    elapsed_ += world().time().unscaledDeltaTime;
    const float t = std::min(elapsed_ / snapDuration, 1.0f);
    position_ = from_ + (static_cast<float>(page_) - from_) * Evaluate(Ease::OutCubic, t);
    if (t >= 1.0f) moving_ = false;
  }
  // Applied at rest too, so a change of the view's width keeps the same page in place.
  ApplyPosition();
}

void PageScrollView::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  moving_ = false;
  velocity_ = 0.0f;
  LayoutPages();
}

void PageScrollView::OnDrag(PointerEventData& data) {
  const float width = PageWidth();
  const auto* own = gameObject().GetComponent<RectTransform>();
  if (!own || width <= 0.0f) return;
  const glm::mat4& m = own->transform().localToWorldMatrix();
  // The length of the matrix's x column is the scale from canvas units to pixels, whatever the
  // rotation.
  const float pixelsPerUnit = std::hypot(m[0][0], m[0][1]);
  if (pixelsPerUnit <= 0.0f) return;
  // Moving left advances: -100 pixels at 2 pixels per unit and a width of 400 give 0.125 pages.
  const float pages = -data.delta.x / pixelsPerUnit / width;
  const float last = static_cast<float>(std::max(pageCount() - 1, 0));
  position_ = std::clamp(position_ + pages, -overscroll, last + overscroll);
  const float dt = world().time().unscaledDeltaTime;
  // A frame without elapsed time keeps the previous speed.
  if (dt > 0.0f) velocity_ = pages / dt;
  lastDragFrame_ = world().time().frameCount;
  ApplyPosition();
}

void PageScrollView::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  // A finger that stopped before lifting makes no flick.
  if (world().time().frameCount - lastDragFrame_ > 1) velocity_ = 0.0f;
  int target = static_cast<int>(std::lround(position_));
  // A flick turns to the neighbouring page from wherever the drag stopped: from 1.2, forward gives
  // 2 and backward gives 1. MoveTo clamps a target beyond either end.
  if (velocity_ >= flickSpeed) target = static_cast<int>(std::floor(position_)) + 1;
  else if (velocity_ <= -flickSpeed) target = static_cast<int>(std::ceil(position_)) - 1;
  MoveTo(target, true);
}

void PageDots::LateUpdate() {
  const PageScrollView* pages = view.get();
  const int current = pages ? pages->currentPage() : 0;
  int index = 0;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (auto* dot = child->gameObject().GetComponent<UiImage>()) dot->color = index == current ? activeColor : inactiveColor;
    // An active child without a UiImage still takes up a page number.
    ++index;
  }
}

}  // namespace engine
