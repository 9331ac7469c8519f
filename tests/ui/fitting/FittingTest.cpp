/*
 * Checks the components that fit cameras, sprites and UI rectangles to the screen, on a view that
 * starts at 1080 x 1920. The camera and sprite tests compare against values worked out from the
 * aspect ratio. The safe-area tests swap a static device hook to switch between notched and plain
 * layouts, and confirm that the shift can be repeated and undone. Several objects are set up while
 * inactive, because the component under test does its work on activation.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/UiFixture.h"
#include "ui/fitting/FillToScreen.h"
#include "ui/fitting/MatchWidth.h"
#include "ui/fitting/SafeArea.h"
#include "ui/fitting/iPhoneX.h"

using namespace engine;

namespace {

using FittingTest = UiFixture;

TEST_F(FittingTest, MatchWidthKeepsTheHorizontalAngle) {
  GameObject* object = GameObject::Create("Camera");
  Camera* camera = object->AddComponent<Camera>();
  object->AddComponent<MatchWidth>();
  Frames(1);
  // A horizontal angle of 90 degrees has a half-width of tan 45 = 1, so the vertical angle is 2 *
  // atan(height / width). Portrait gives 2 * atan(1920 / 1080) = 121.28; the landscape size below
  // gives 2 * atan(1080 / 1920) = 58.72.
  EXPECT_NEAR(camera->fieldOfView, 121.28f, 0.05f);
  Screen::SetSize(1920, 1080);
  Frames(1);
  EXPECT_NEAR(camera->fieldOfView, 58.72f, 0.05f);
  EXPECT_NEAR(camera->Projection().HorizontalFieldOfView(), 90.0f, 1e-3f);
}

TEST_F(FittingTest, MatchWidthWithoutACameraSaysSo) {
  LogCapture log;
  GameObject::Create("NoCamera")->AddComponent<MatchWidth>();
  Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MatchWidth on 'NoCamera' needs a camera"));
}

TEST_F(FittingTest, FillToScreenStretchesTheSpriteOverTheOrthographicView) {
  SpriteLibrary::Register("test_background_4x8", sprite_shapes::Blank(40, 80));
  GameObject* cameraObject = GameObject::Create("Main");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;

  GameObject* background = GameObject::Create("Background");
  // Kept inactive until the sprite, unit size and scale are set, since the fit is expected to be
  // complete as soon as the object is activated; the scale is read below without running a frame.
  background->SetActive(false);
  auto* renderer = background->AddComponent<SpriteRenderer>();
  renderer->SetSprite("test_background_4x8");
  renderer->pixelsPerUnit = 10.0f;  // 4 x 8 units
  background->transform().SetLocalScale({3, 3, 3});
  background->AddComponent<FillToScreen>();  // no sprite or camera set: its own and the main one
  background->SetActive(true);

  const glm::vec3 scale = background->transform().localScale();
  // An orthographic size of 5 is half the height, so the view is 10 units high and 10 * 1080 /
  // 1920 = 5.625 wide. Over a 4 x 8 sprite that gives 1.40625 and 1.25. The old scale of 3 is
  // replaced, not multiplied, and z becomes 0.
  EXPECT_NEAR(scale.x, 10.0f * 1080.0f / 1920.0f / 4.0f, 1e-5f);
  EXPECT_NEAR(scale.y, 1.25f, 1e-5f);
  EXPECT_EQ(scale.z, 0.0f);
}

TEST_F(FittingTest, FillToScreenWithoutARendererDoesNothing) {
  GameObject* object = GameObject::Create("Empty");
  object->transform().SetLocalScale({2, 2, 2});
  object->AddComponent<FillToScreen>();
  EXPECT_EQ(object->transform().localScale(), glm::vec3(2, 2, 2));
}

TEST_F(FittingTest, NotchDecorationIsNeverVisible) {
  GameObject* canvas = MakeCanvas();
  GameObject* decoration = MakeImage("Notch", canvas, {0, 900}, {300, 60});
  decoration->SetActive(false);
  decoration->AddComponent<iPhoneX>();
  decoration->SetActive(true);
  // The component switches its object off again during activation, so the flag is already false
  // before a frame runs and nothing gets drawn.
  EXPECT_FALSE(decoration->activeSelf());
  Frames(1);
  EXPECT_TRUE(ui().drawList().quads().empty());
}

class SafeAreaTest : public UiFixture {
 protected:
  SafeAreaTest() { canvas = MakeCanvas(); }
  // Builds a bar at anchored position (10, 20) with insets of 80 at the top and 30 at the bottom.
  // The anchors decide which inset applies, and the tests call Apply themselves.
  SafeArea* Element(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    GameObject* object = UiBuilder::Object("Bar", &canvas->transform(), {400, 100});
    auto* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition({10, 20});
    auto* area = object->AddComponent<SafeArea>();
    area->top = 80;
    area->bottom = 30;
    return area;
  }
  static RectTransform& RectOf(SafeArea* area) { return *area->gameObject().GetComponent<RectTransform>(); }
  GameObject* canvas = nullptr;
};

TEST_F(SafeAreaTest, NotchedDeviceShiftsOnceAndOtherDevicesGetTheCapturedLayoutBack) {
  SafeArea* topBar = Element({0.5f, 1}, {0.5f, 1});
  SafeArea* bottomBar = Element({0.5f, 0}, {0.5f, 0});
  SafeArea* stretched = Element({0, 0}, {1, 1});
  const glm::vec2 stretchedMin = RectOf(stretched).offsetMin(), stretchedMax = RectOf(stretched).offsetMax();

  SafeArea::deviceHasNotch = [] { return true; };
  // The second round must leave the result of the first unchanged. If shifts added up, the top bar
  // would end at 20 - 160 = -140 instead of -60.
  for (int i = 0; i < 2; ++i)
    for (SafeArea* area : {topBar, bottomBar, stretched}) area->Apply();
  EXPECT_EQ(RectOf(topBar).anchoredPosition(), glm::vec2(10, 20 - 80));
  EXPECT_EQ(RectOf(bottomBar).anchoredPosition(), glm::vec2(10, 20 + 30));
  // An element stretched over the full height takes both insets: its lower edge rises by 30 and
  // its upper edge drops by 80, while its horizontal offsets stay put.
  EXPECT_EQ(RectOf(stretched).offsetMin(), stretchedMin + glm::vec2(0, 30));
  EXPECT_EQ(RectOf(stretched).offsetMax(), stretchedMax - glm::vec2(0, 80));

  // The hook is static, so clearing it also keeps the notched answer from reaching later tests.
  SafeArea::deviceHasNotch = nullptr;  // this platform: no notch
  EXPECT_FALSE(SafeArea::iPhoneX());
  for (SafeArea* area : {topBar, bottomBar, stretched}) area->Apply();
  EXPECT_EQ(RectOf(topBar).anchoredPosition(), glm::vec2(10, 20));
  EXPECT_EQ(RectOf(bottomBar).anchoredPosition(), glm::vec2(10, 20));
  EXPECT_EQ(RectOf(stretched).offsetMin(), stretchedMin);
  EXPECT_EQ(RectOf(stretched).offsetMax(), stretchedMax);
}

TEST_F(SafeAreaTest, BecomingActiveChangesNothing) {
  SafeArea* bar = Element({0.5f, 1}, {0.5f, 1});
  bar->gameObject().SetActive(false);
  bar->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(RectOf(bar).anchoredPosition(), glm::vec2(10, 20));
}

}  // namespace
