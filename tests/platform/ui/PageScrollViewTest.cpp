/*
 * Exercises a paged scroll view by dragging it and by calling GoToPage, then reading its page, its
 * position and the offset of its content. Position counts in pages, while the content moves in
 * canvas units the other way: page 2 of a 600 wide view puts the content at x = -1200. The
 * constructor wires view, pages and dots together and runs a frame, so tests start from a finished
 * layout.
 */
#include <gtest/gtest.h>

#include "platform/ui/PageScrollView.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiFixture.h"

using namespace engine;

namespace {

// A 600 x 400 view at the screen centre with three pages and three dots.
class PageScrollViewTest : public UiFixture {
 protected:
  PageScrollViewTest() {
    GameObject* canvas = MakeCanvas();
    GameObject* viewport = MakeImage("View", canvas, {0, 0}, {600, 400});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = UiBuilder::Object("Content", &viewport->transform());
    // Child order is page order, and the 10 x 10 size is a throwaway: the view resizes its pages
    // to the viewport.
    for (int i = 0; i < 3; ++i) MakeImage("Page" + std::to_string(i), content, {0, 0}, {10, 10});
    view = viewport->AddComponent<PageScrollView>();
    view->content = Ref<RectTransform>(content->GetComponent<RectTransform>());
    view->onPageChanged.AddListener([this](int page) { changes.push_back(page); });
    GameObject* dotRow = UiBuilder::Object("Dots", &canvas->transform());
    dotRow->GetComponent<RectTransform>()->SetAnchoredPosition({0, -400});  // below the view
    dots = dotRow->AddComponent<PageDots>();
    for (int i = 0; i < 3; ++i) MakeImage("Dot", &dots->gameObject(), {0, 0}, {10, 10});
    dots->view = Ref<PageScrollView>(view);
    Frames(1);
  }

  // Drags from the centre by `dx` pixels in `steps` moves, optionally holding still before release.
  void Drag(float dx, int steps, int holdFrames) {
    Press(At({0, 0}));
    // One frame per move, so dx / steps is the speed in pixels a frame: -150 in 3 steps goes to
    // -50, -100, -150. The product is a float before the division, so no fraction is lost.
    for (int i = 1; i <= steps; ++i) MoveTo(At({dx * i / steps, 0}));
    Frames(holdFrames);
    Release(At({dx, 0}));
  }
  float ContentX() const { return view->content->anchoredPosition().x; }

  PageScrollView* view = nullptr;
  PageDots* dots = nullptr;
  std::vector<int> changes;
};

TEST_F(PageScrollViewTest, PagesAreLaidOutOneViewportWideEach) {
  EXPECT_EQ(view->pageCount(), 3);
  const RectTransform* page1 = view->content->transform().GetChild(1)->gameObject().GetComponent<RectTransform>();
  EXPECT_EQ(page1->size(), glm::vec2(600, 400));
  EXPECT_NEAR(page1->transform().position().x, 540 + 600, 1e-3f);  // one page to the right
  EXPECT_EQ(view->content->size().x, 1800);
}

TEST_F(PageScrollViewTest, ReleaseSnapsToTheNearestPageOrFollowsAFlick) {
  struct Case {
    const char* name;
    float dx;
    int steps, hold;
    int page;
  };
  // On a 600 wide page, -150 is a quarter page and springs back, while -400 is two thirds and
  // turns. The flick covers the same -150 at 50 pixels a frame instead of 15 and has no hold, so
  // speed decides instead of distance.
  const Case cases[] = {
      {"slow short drag springs back", -150, 10, 3, 0},
      {"slow drag past halfway turns", -400, 10, 3, 1},
      {"quick short flick turns", -150, 3, 0, 1},
      {"drag the other way past the start stays", 300, 10, 3, 0},
  };
  for (const Case& c : cases) {
    view->GoToPage(0, false);
    Frames(1);
    Drag(c.dx, c.steps, c.hold);
    // Has to outlast the snap animation, or isMoving and the exact offset below would fail.
    Seconds(0.5f);
    EXPECT_EQ(view->currentPage(), c.page) << c.name;
    EXPECT_FALSE(view->isMoving()) << c.name;
    EXPECT_NEAR(ContentX(), -600.0f * c.page, 1e-3f) << c.name;
  }
}

TEST_F(PageScrollViewTest, DraggingFollowsThePointerAndStopsShortPastTheEnds) {
  Press(At({0, 0}));
  MoveTo(At({-20, 0}));
  MoveTo(At({-120, 0}));
  EXPECT_NEAR(ContentX(), -120.0f, 1e-3f);  // the pages stay under the finger
  MoveTo(At({800, 0}));
  // 800 pixels is a third more than a page past the start, yet the position stops at the
  // overscroll limit, which is negative because it lies before page 0.
  EXPECT_NEAR(view->position(), -view->overscroll, 1e-5f);
  Release(At({800, 0}));
}

TEST_F(PageScrollViewTest, GoToPageAnimatesOnUnscaledTimeClampsAndReports) {
  Time::SetTimeScale(0.0f);
  view->GoToPage(2);
  EXPECT_TRUE(view->isMoving());
  // Few enough frames to catch the animation midway; a snapDuration this short would already be at
  // page 2.
  Frames(3);
  EXPECT_GT(view->position(), 0.0f);
  EXPECT_LT(view->position(), 2.0f);
  Seconds(view->snapDuration + 0.1f);
  EXPECT_FLOAT_EQ(view->position(), 2.0f);
  EXPECT_NEAR(ContentX(), -1200.0f, 1e-3f);

  view->GoToPage(9, false);  // clamps to the last page: no change
  view->GoToPage(-3, false);
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_FLOAT_EQ(view->position(), 0.0f);
  // Page 2 is reported once, and the clamped call to page 9 adds nothing because page 2 was
  // already current.
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(PageScrollViewTest, DotsShowTheCurrentPage) {
  view->GoToPage(1, false);
  // The dots pick up the new page when a frame runs, not inside GoToPage.
  Frames(1);
  std::vector<glm::vec4> colours;
  for (Transform* dot : dots->transform().children()) colours.push_back(dot->gameObject().GetComponent<UiImage>()->color);
  EXPECT_EQ(colours, (std::vector<glm::vec4>{dots->inactiveColor, dots->activeColor, dots->inactiveColor}));
}

}  // namespace
