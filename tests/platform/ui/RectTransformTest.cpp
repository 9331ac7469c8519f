/*
 * Checks how anchors, pivot, size and offsets turn into world rectangles, and how a canvas scales
 * to the screen. The first fixture hangs children under a 400 x 200 parent at the screen centre,
 * where a canvas unit is a pixel and y grows upwards, so expected corners can be worked out by
 * hand. Most checks read the result straight after a setter, without running a frame. The scaling
 * tests at the end set their own screen sizes.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public UiFixture {
 protected:
  RectTransformTest() {
    canvas = MakeCanvas();
    parent = UiBuilder::Object("Parent", &canvas->transform(), {400, 200})->GetComponent<RectTransform>();
  }
  RectTransform* Child(const std::string& name = "Child") {
    return UiBuilder::Object(name, &parent->transform())->GetComponent<RectTransform>();
  }
  // Corner 0 is the bottom left one; the others used in this document are 1 for the top left and 2
  // for the top right.
  static glm::vec2 BottomLeft(const RectTransform& rect) {
    glm::vec3 c[4];
    rect.GetWorldCorners(c);
    return glm::vec2(c[0]);
  }
  // The diagonal from corner 0 to corner 2 equals the size just while the rect is not rotated.
  static glm::vec2 WorldSize(const RectTransform& rect) {
    glm::vec3 c[4];
    rect.GetWorldCorners(c);
    return glm::vec2(c[2] - c[0]);
  }

  GameObject* canvas = nullptr;
  RectTransform* parent = nullptr;  // 400 x 200 at the screen centre: (340, 860) .. (740, 1060)
};

// A failure is reported at the lines in here, so the label has to tell which call it came from.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRect) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    glm::vec2 bottomLeft, size;
  };
  // Size is the anchor span times the parent's size plus sizeDelta, and the pivot sits at the
  // anchor point plus the anchored position. For the top-right case the anchor is (740, 1060), the
  // pivot lands on (730, 1040), and taking off 100 x 50 gives (630, 990). For "stretched across"
  // the width is 400 + 0, and the pivot at the middle of the bottom edge is (540, 970), so the
  // left edge is 540 - 200 = 340.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935}, {100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {630, 990}, {100, 50}},
      {"stretched and inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {350, 880}, {380, 160}},
      {"stretched across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {0, 10}, {340, 970}, {400, 30}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {5, 5}, {345, 865}, {50, 50}},
  };
  for (const Case& c : cases) {
    RectTransform* child = Child(c.name);
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchored);
    ExpectVec(BottomLeft(*child), c.bottomLeft, c.name);
    ExpectVec(WorldSize(*child), c.size, c.name);
    ExpectVec(child->size(), c.size, c.name);
    ExpectVec(child->anchoredPosition(), c.anchored, c.name);
  }
}

TEST_F(RectTransformTest, OffsetsInsetAStretchedRectAndReadBack) {
  RectTransform* child = Child();
  UiBuilder::Stretch(*child);
  child->SetOffsetMin({10, 20});
  // The max offset counts from the parent's top right corner, so negative values go inwards: the
  // width is 400 - 10 - 30 = 360 and the height 200 - 20 - 40 = 140.
  child->SetOffsetMax({-30, -40});
  ExpectVec(child->offsetMin(), {10, 20}, "offsetMin");
  ExpectVec(child->offsetMax(), {-30, -40}, "offsetMax");
  ExpectVec(child->size(), {360, 140}, "size");
  ExpectVec(BottomLeft(*child), {350, 880}, "corner");
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsOfChildren) {
  RectTransform* corner = Child("Corner");
  // Pin uses the anchor as the pivot too, so the offset is measured from the child's own top right
  // corner.
  UiBuilder::Pin(*corner, {1, 1}, {-10, -20}, {100, 50});
  RectTransform* filler = Child("Filler");
  UiBuilder::Stretch(*filler, {5, 5}, {-5, -5});

  // The parent grows about its centre to (240, 810) .. (840, 1110). The pinned child keeps its
  // size and moves with the corner, while the stretched one keeps its 5 unit margins and grows to
  // 590 x 290.
  parent->SetSizeDelta({600, 300});

  ExpectVec(corner->anchoredPosition(), {-10, -20}, "corner anchored");
  ExpectVec(BottomLeft(*corner), {540 + 300 - 10 - 100, 960 + 150 - 20 - 50}, "corner follows the parent's corner");
  ExpectVec(filler->size(), {590, 290}, "stretched child grows");
  ExpectVec(BottomLeft(*filler), {245, 815}, "stretched child corner");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* corner = Child();
  UiBuilder::Pin(*corner, {1, 1}, {-10, -20}, {100, 50});
  // The pivot (top-right corner) is at (730, 1040); move it 100 px left in world space.
  corner->transform().SetPosition({630, 1040, 0});
  // The anchored position must follow a direct move at once: -10 - 100 = -110. Without that, the
  // resize below would put the child back at its old offset.
  ExpectVec(corner->anchoredPosition(), {-110, -20}, "adopted");

  parent->SetSizeDelta({600, 300});  // the moved position is kept relative to the anchor
  ExpectVec(glm::vec2(corner->transform().position()), {540 + 300 - 110, 960 + 150 - 20}, "after resize");
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionAgainstTheNewParent) {
  RectTransform* other = UiBuilder::Object("Other", &canvas->transform(), {200, 200})->GetComponent<RectTransform>();
  // Moves this parent away from the first one and gives it another size, so a child still placed
  // against the old parent would show up.
  other->SetAnchoredPosition({-300, -500});
  RectTransform* corner = Child();
  UiBuilder::Pin(*corner, {1, 1}, {-10, -20}, {100, 50});

  corner->transform().SetParent(&other->transform(), false);
  Frames(1);  // the layout pass re-places it

  ExpectVec(corner->anchoredPosition(), {-10, -20}, "anchored kept");
  // Other's top-right corner is at (540 - 300 + 100, 960 - 500 + 100).
  ExpectVec(glm::vec2(corner->transform().position()), {340 - 10, 560 - 20}, "placed in the new parent");
}

TEST_F(RectTransformTest, ScaleAndRotationOfTheTransformApplyAboutThePivot) {
  RectTransform* child = Child();
  UiBuilder::Pin(*child, {0.5f, 0.5f}, {0, 0}, {100, 50});
  child->transform().SetLocalScale({2, 2, 1});
  ExpectVec(WorldSize(*child), {200, 100}, "scaled");
  // Doubled, the rect reaches 100 from its centre pivot, so 90 is inside and 110 outside.
  EXPECT_TRUE(child->ContainsScreenPoint({540 + 90, 960}));
  EXPECT_FALSE(child->ContainsScreenPoint({540 + 110, 960}));

  child->transform().SetLocalScale({1, 1, 1});
  child->transform().SetLocalEulerAngles({0, 0, 90});  // now 50 wide, 100 tall on screen
  // After the quarter turn it reaches 50 up and 25 sideways, so the same distance of 45 is inside
  // one way and outside the other.
  EXPECT_TRUE(child->ContainsScreenPoint({540, 960 + 45}));
  EXPECT_FALSE(child->ContainsScreenPoint({540 + 45, 960}));

  // A rect scaled to nothing contains no point, not even its pivot.
  child->transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(child->ContainsScreenPoint({540, 960}));
}

}  // namespace

// --- Canvas scaling ------------------------------------------------------------------------------

namespace {

// Built on the plain world fixture, so the screen size is left to the test.
class CanvasScalingTest : public WorldFixture {};

TEST_F(CanvasScalingTest, ScaleFactorMatchesWidthOrHeightGeometrically) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  };
  // The last case tells a geometric blend from an average: the ratios are about 1.422 and 1.067,
  // the root of their product is about 1.232, and their mean would be about 1.244, far outside the
  // tolerance.
  const Case cases[] = {
      {{1080, 1920}, 0.0f, 1.0f},
      {{540, 960}, 0.5f, 0.5f},
      {{1080, 2340}, 0.0f, 1.0f},
      {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},
      {{1536, 2048}, 1.0f, 2048.0f / 1920.0f},
      {{1536, 2048}, 0.0f, 1536.0f / 1080.0f},
      {{1536, 2048}, 0.5f, std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)},
  };
  // Works as a bare object because ScaleFor is handed the screen size and needs no canvas.
  CanvasScaler scaler;
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2.0f;
  EXPECT_EQ(scaler.ScaleFor({100, 100}), 2.0f);
}

TEST_F(CanvasScalingTest, RootCanvasCoversTheScreenInCanvasUnits) {
  Screen::SetSize(540, 960);
  GameObject* canvas = UiBuilder::Canvas("Canvas", 0, {1080, 1920}, 0.0f);
  RectTransform* box = UiBuilder::Object("Box", &canvas->transform(), {400, 200})->GetComponent<RectTransform>();
  RectTransform* root = canvas->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
  EXPECT_EQ(root->size(), glm::vec2(1080, 1920));
  glm::vec3 c[4];
  box->GetWorldCorners(c);
  // At scale 0.5 the 400 x 200 box covers 200 x 100 pixels around (270, 480), so its corner is at
  // (170, 430).
  EXPECT_NEAR(c[0].x, 170, 1e-3f);
  EXPECT_NEAR(c[0].y, 430, 1e-3f);
  EXPECT_NEAR(c[2].x - c[0].x, 200, 1e-3f);

  // A new screen size reaches the canvas on the next frame; a box pinned to the top edge follows.
  UiBuilder::Pin(*box, {0.5f, 1}, {0, -50}, {400, 200});
  Screen::SetSize(1080, 2340);
  Frames(1);
  // Match 0 scales by width alone: 1080 / 1080 = 1, so the extra height becomes extra canvas
  // units.
  EXPECT_EQ(root->size(), glm::vec2(1080, 2340));
  box->GetWorldCorners(c);
  EXPECT_NEAR(c[1].y, 2340 - 50, 1e-3f);
}

}  // namespace
