#pragma once
// A horizontally paging view. The pages are the active children of `content`, laid out left to
// right, each as wide and tall as the view's own rect (the viewport; give it a RectMask2D to
// clip and a UiImage to catch drags). Dragging moves the pages with the pointer; on release the
// view snaps to the nearest page, or to the next one in the direction of a quick flick. GoToPage
// sends it to a page, animated or at once. Moves run on unscaled time, so the view works while
// the game is paused.
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class PageScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENGINE_COMPONENT(PageScrollView)

 public:
  Ref<RectTransform> content;
  float snapDuration = 0.25f;  // seconds for a move to a page
  float flickSpeed = 2.0f;     // pages per second at release that turn the page short of halfway
  float overscroll = 0.3f;     // pages a drag may pull past the first or the last page
  UiEvent<int> onPageChanged;  // the new page, when a snap or GoToPage changes it

  PageScrollView() = default;
  // Copies keep the settings; they start on page 0 at rest.
  void Fields(auto& v) { v(content, snapDuration, flickSpeed, overscroll, onPageChanged); }

  int pageCount() const;
  // The page shown, or being moved to.
  int currentPage() const { return page_; }
  // Where the view is, in pages: 0 shows the first page, 0.5 half of the first and second.
  float position() const { return position_; }
  bool isMoving() const { return moving_; }
  // Sends the view to `page` (clamped to the pages there are). O(pages).
  void GoToPage(int page, bool animated = true);

  void OnEnable() override;
  // Lays the pages out and advances a move. O(pages).
  void Update() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  float PageWidth() const;
  void LayoutPages();
  void ApplyPosition();
  void MoveTo(int page, bool animated);

  float position_ = 0.0f;
  int page_ = 0;
  bool dragging_ = false;
  bool moving_ = false;
  float from_ = 0.0f;
  float elapsed_ = 0.0f;
  float velocity_ = 0.0f;  // pages per second during a drag
  std::int64_t lastDragFrame_ = -1;
};

// Colours the view's page dots: the i-th active child of this object is page i, shown in
// `activeColor` when it is the current page and `inactiveColor` otherwise (its UiImage's colour).
class PageDots : public Component {
  ENGINE_COMPONENT(PageDots)

 public:
  Ref<PageScrollView> view;
  glm::vec4 activeColor{1.0f};
  glm::vec4 inactiveColor{1.0f, 1.0f, 1.0f, 0.35f};

  PageDots() = default;
  void Fields(auto& v) { v(view, activeColor, inactiveColor); }
  // O(dots).
  void LateUpdate() override;
};

}  // namespace engine
