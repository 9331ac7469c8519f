/*
 * Builds small canvases, runs a frame and inspects the draw list the UI makes from them: order,
 * pixel rectangles, alpha, image types and clipping. A command names its kind and an index into
 * the separate quad or text array, so drawing order is read from the commands and details from
 * those arrays. Layout positions have y pointing up from the anchor, while list pixels count down
 * from the top-left corner of a 1080 x 1920 screen.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

using namespace engine;

namespace {

class DrawListTest : public UiFixture {
 protected:
  // A frame has to run before changes to the scene show in the list, so the tests call this again
  // after each change.
  const UiDrawList& Build() {
    Frames(1);
    return ui().drawList();
  }
};

// Rectangles compare as x, y, width and height, but texture coordinates as left, top, right and
// bottom.
void ExpectRect(const glm::vec4& actual, const glm::vec4& expected) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "component " << i;
}

TEST_F(DrawListTest, CanvasesBySortOrderThenHierarchyWithTextInterleaved) {
  // Made first but sorted second, so drawing in order of creation would fail the test.
  GameObject* top = MakeCanvas("Top", 2);
  GameObject* bottom = MakeCanvas("Bottom", 1);
  MakeImage("TopImage", top, {0, 0}, {10, 10})->GetComponent<UiImage>()->color = {1, 0, 0, 1};
  GameObject* first = MakeImage("First", bottom, {0, 0}, {10, 10});
  UiBuilder::Label("Label", &first->transform(), "hello", 20);
  MakeImage("Second", bottom, {0, 0}, {10, 10})->GetComponent<UiImage>()->color = {0, 1, 0, 1};

  const UiDrawList& list = Build();
  // Expected order: First, its label, Second, then the image on the top canvas.
  ASSERT_EQ(list.commands().size(), 4u);
  using Kind = UiDrawCommand::Kind;
  EXPECT_EQ(list.commands()[0].kind, Kind::Quad);
  EXPECT_EQ(list.commands()[1].kind, Kind::Text);
  EXPECT_EQ(list.TextOf(list.texts()[0]), "hello");
  // The command's index has to be used here: with a text at position 1, positions in the command
  // list and the quad array no longer agree.
  EXPECT_EQ(list.quads()[list.commands()[2].index].colour, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(list.quads()[list.commands()[3].index].colour, glm::vec4(1, 0, 0, 1));
}

TEST_F(DrawListTest, RectsArePixelsFromTheTopLeft) {
  GameObject* canvas = MakeCanvas();
  GameObject* box = MakeImage("Box", canvas, {0, 0}, {100, 50});
  // Anchored to the top-left corner, 10 to the right and 20 down, which becomes (10, 20) once y is
  // flipped.
  UiBuilder::Pin(*box->GetComponent<RectTransform>(), {0, 1}, {10, -20}, {100, 50});  // near the top-left corner
  const UiDrawList& list = Build();
  ASSERT_EQ(list.quads().size(), 1u);
  ExpectRect(list.quads()[0].rect, {10, 20, 100, 50});
  // With no mask above it, a quad is clipped to the whole screen.
  ExpectRect(list.quads()[0].clip, {0, 0, 1080, 1920});
  EXPECT_EQ(list.screenSize, glm::vec2(1080, 1920));

  // Half the screen size with the same reference: everything halves.
  Screen::SetSize(540, 960);
  ExpectRect(Build().quads()[0].rect, {5, 10, 50, 25});
}

TEST_F(DrawListTest, AlphaMultipliesThroughNestedGroupsAndHiddenThingsAreLeftOut) {
  GameObject* canvas = MakeCanvas();
  GameObject* outer = UiBuilder::Object("Outer", &canvas->transform(), {500, 500});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = UiBuilder::Object("Inner", &outer->transform(), {500, 500});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  MakeImage("Seen", inner, {0, 0}, {10, 10})->GetComponent<UiImage>()->color = {1, 1, 1, 0.8f};
  MakeImage("Inactive", inner, {0, 0}, {10, 10})->SetActive(false);
  MakeImage("Disabled", inner, {0, 0}, {10, 10})->GetComponent<UiImage>()->SetEnabled(false);
  MakeImage("Clear", inner, {0, 0}, {10, 10})->GetComponent<UiImage>()->color.a = 0.0f;
  GameObject* own = UiBuilder::Object("Own", &inner->transform(), {10, 10});
  auto* ignoring = own->AddComponent<CanvasGroup>();
  ignoring->ignoreParentGroups = true;
  own->AddComponent<UiImage>();

  const UiDrawList& list = Build();
  ASSERT_EQ(list.quads().size(), 2u);
  // The groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_NEAR(list.quads()[0].colour.a, 0.2f, 1e-6f);
  // This group leaves out both parents, so its image keeps full alpha.
  EXPECT_NEAR(list.quads()[1].colour.a, 1.0f, 1e-6f);

  outer->GetComponent<CanvasGroup>()->alpha = 0.0f;
  EXPECT_EQ(Build().quads().size(), 1u);  // only the group that ignores its parents
}

TEST_F(DrawListTest, SlicedFilledRawAndRotatedImages) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = UiBuilder::Panel("Panel", &canvas->transform(), {200, 100});
  GameObject* bar = MakeImage("Bar", canvas, {0, 300}, {400, 20});
  auto* fill = bar->GetComponent<UiImage>();
  fill->type = UiImage::Type::Filled;
  fill->fillAmount = 0.25f;
  GameObject* raw = UiBuilder::Object("Raw", &canvas->transform(), {64, 64});
  raw->AddComponent<RawImage>()->texture = 7;
  GameObject* arrow = MakeImage("Arrow", canvas, {0, -300}, {100, 20});
  arrow->transform().SetLocalEulerAngles({0, 0, 30});

  const UiDrawList& list = Build();
  // The sliced panel takes nine quads; the bar, the raw image and the arrow take one each.
  ASSERT_EQ(list.quads().size(), 9u + 3u);
  // Nine cells of the 64 x 64 panel sprite with its 24 px border: corners keep 24 units.
  const SpriteId panelSprite = panel->GetComponent<UiImage>()->sprite();
  // The panel, 200 x 100 and centred, spans x 440 to 640 and y 910 to 1010, so its bottom-left
  // cell starts at 1010 - 24 = 986.
  ExpectRect(list.quads()[0].rect, {440, 1010 - 24, 24, 24});  // bottom-left cell
  ExpectRect(list.quads()[0].uv, {0, 1 - 24.0f / 64, 24.0f / 64, 1});
  // The middle takes what the borders leave: 200 - 48 = 152 by 100 - 48 = 52.
  ExpectRect(list.quads()[4].rect, {464, 910 + 24, 200 - 48, 100 - 48});  // the middle
  for (int i = 0; i < 9; ++i) EXPECT_EQ(list.quads()[i].sprite, panelSprite);

  // The bar starts at 540 - 200 = 340 and shows 0.25 * 400 = 100 pixels; the texture is cut at
  // 0.25 as well, so the picture is cropped, not squeezed.
  ExpectRect(list.quads()[9].rect, {340, 960 - 300 - 10, 100, 20});  // a quarter of the bar, from the left
  ExpectRect(list.quads()[9].uv, {0, 0, 0.25f, 1});
  EXPECT_EQ(list.quads()[10].texture, 7);
  EXPECT_NEAR(list.quads()[11].rotation, 30.0f * 3.14159265f / 180.0f, 1e-5f);
  // The rectangle is stored unturned, with the angle in radians beside it; UiQuadCorners combines
  // the two.
  ExpectRect(list.quads()[11].rect, {490, 960 + 300 - 10, 100, 20});

  glm::vec2 corners[4];
  UiQuadCorners(list.quads()[11], corners);
  // The right end of the arrow turns up the screen (smaller y in list pixels).
  EXPECT_LT(corners[1].y, corners[0].y);
}

TEST_F(DrawListTest, MaskClipsItsSubtreeAndTextRunsCarryPlacement) {
  GameObject* canvas = MakeCanvas();
  GameObject* viewport = UiBuilder::Object("Viewport", &canvas->transform(), {200, 100});
  viewport->AddComponent<RectMask2D>();
  GameObject* label = UiBuilder::Object("Label", &viewport->transform(), {300, 60});
  Text* text = UiBuilder::AddText(*label, "Level 7", 40, {1, 1, 0, 1}, TextAnchor::UpperRight);

  const UiDrawList& list = Build();
  ASSERT_EQ(list.texts().size(), 1u);
  const UiTextRun& run = list.texts()[0];
  ExpectRect(run.clip, {440, 910, 200, 100});
  // The label is wider than its 200-pixel mask and keeps its full box, 540 - 150 = 390 onwards;
  // only the clip is narrowed.
  ExpectRect(run.box, {390, 930, 300, 60});
  EXPECT_EQ(run.position, glm::vec2(690, 930));  // the box's top-right corner
  EXPECT_EQ(run.pivot, glm::vec2(1, 0));
  EXPECT_FLOAT_EQ(run.pixelSize, 40.0f);
  EXPECT_EQ(run.alignment, TextAnchor::UpperRight);
  EXPECT_EQ(list.TextOf(run), "Level 7");

  text->text.clear();
  // Empty text adds no run at all, rather than one without characters.
  EXPECT_TRUE(Build().texts().empty());
}

}  // namespace
