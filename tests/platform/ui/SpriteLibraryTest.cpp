/*
 * Checks the library that maps sprite names to ids and ids to pixels, and the distance functions
 * its shapes are drawn with. A lookup goes from Find to an id and from Bitmap to RGBA bytes, where
 * id 0 means no sprite. Registering under an existing name keeps the id and replaces the pixels.
 * The last test calls the shape functions directly, without the library.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteShapes.h"

using namespace engine;

namespace {

// Rows are stored one after another at four bytes a pixel, with alpha last. The cast makes the
// index arithmetic size_t, and x and y must lie inside the bitmap, as nothing checks them.
int Alpha(const SpriteBitmap& b, int x, int y) { return b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3]; }

TEST(SpriteLibraryTest, EveryBuiltInSpriteIsDrawnWithContentAndEmptyCorners) {
  for (const char* name : {"panel", "circle", "coin", "diamond", "lock", "tick", "video", "close", "arrow", "star", "pig"}) {
    const SpriteId id = SpriteLibrary::Find(name);
    // An ASSERT, because going on with id 0 would lead to a null bitmap being dereferenced below.
    ASSERT_NE(id, 0u) << name;
    const SpriteBitmap* b = SpriteLibrary::Bitmap(id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rgba.size(), static_cast<size_t>(b->width) * b->height * 4) << name;
    int covered = 0;
    for (int y = 0; y < b->height; ++y)
      for (int x = 0; x < b->width; ++x) covered += Alpha(*b, x, y) > 128;
    // More than an eighth of the pixels must be mostly opaque: for a 64 x 64 sprite that is over
    // 512 of 4096.
    EXPECT_GT(covered, b->width * b->height / 8) << name;
    EXPECT_EQ(Alpha(*b, 0, 0), 0) << name << " top-left corner";
    EXPECT_EQ(SpriteLibrary::Name(id), name);
  }
  const SpriteBitmap& panel = *SpriteLibrary::Bitmap(SpriteLibrary::Find("panel"));
  EXPECT_EQ(panel.border, glm::vec4(24, 24, 24, 24));
  EXPECT_EQ(Alpha(panel, 32, 32), 255);
  // The index is the red byte of pixel (32, 32) and takes the panel to be 64 pixels wide.
  EXPECT_EQ(panel.rgba[(32 * 64 + 32) * 4], 255);  // white, so a UiImage's colour tints it
}

TEST(SpriteLibraryTest, BuiltInsDrawnAheadMatchTheirShapesAndLeaveAReplacementAlone) {
  SpriteLibrary::DrawBuiltInsAhead();
  SpriteBitmap mine;
  mine.width = mine.height = 2;
  // 2 x 2 pixels at 4 bytes make the 16.
  mine.rgba.assign(16, 7);
  const SpriteId star = SpriteLibrary::Register("star", mine);
  SpriteLibrary::DrawBuiltInsAhead();  // a second call starts nothing new
  for (const char* name : {"coin", "panel", "pig"}) {
    const SpriteBitmap* drawn = SpriteLibrary::Bitmap(SpriteLibrary::Find(name));
    ASSERT_NE(drawn, nullptr) << name;
    const SpriteBitmap shape = sprite_shapes::DrawBuiltIn(name);
    EXPECT_EQ(drawn->rgba, shape.rgba) << name;
    EXPECT_EQ(drawn->border, shape.border) << name;
  }
  EXPECT_EQ(SpriteLibrary::Bitmap(star)->rgba, mine.rgba);
  EXPECT_EQ(SpriteLibrary::Version(star), 0u);
}

TEST(SpriteLibraryTest, SkinIconsDifferByHatAndColourAndRedrawOnReRegistration) {
  const SpriteId a = SpriteLibrary::RegisterSkinIcon(0, {1, 0, 0, 1});
  const SpriteId b = SpriteLibrary::RegisterSkinIcon(2, {1, 0, 0, 1});
  EXPECT_NE(a, b);
  EXPECT_EQ(SpriteLibrary::Find("skin_2"), b);
  EXPECT_NE(SpriteLibrary::Bitmap(a)->rgba, SpriteLibrary::Bitmap(b)->rgba);  // bare head vs top hat

  // Copies the bytes, since registering the icon again changes the bitmap behind the same id.
  const std::vector<std::uint8_t> red = SpriteLibrary::Bitmap(b)->rgba;
  const std::uint32_t version = SpriteLibrary::Version(b);
  EXPECT_EQ(SpriteLibrary::RegisterSkinIcon(2, {0, 0, 1, 1}), b);
  // With the id unchanged, the version is what tells that the pixels are new.
  EXPECT_EQ(SpriteLibrary::Version(b), version + 1);
  EXPECT_NE(SpriteLibrary::Bitmap(b)->rgba, red);
}

TEST(SpriteLibraryTest, UnknownNamesAreReported) {
  LogCapture log;
  EXPECT_EQ(SpriteLibrary::Find("no-such-sprite"), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no sprite named 'no-such-sprite'"));
  EXPECT_EQ(SpriteLibrary::Bitmap(0), nullptr);
  EXPECT_FALSE(SpriteLibrary::Has("no-such-sprite"));
}

TEST(SpriteShapesTest, DistancesAreSignedInPixels) {
  using namespace sprite_shapes;
  EXPECT_FLOAT_EQ(Circle({13, 10}, {10, 10}, 2), 1.0f);
  // At the centre the distance is minus the half size of 4; the corner radius makes no difference
  // there.
  EXPECT_FLOAT_EQ(RoundBox({10, 10}, {10, 10}, {4, 4}, 1), -4.0f);
  const glm::vec2 triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
  EXPECT_LT(Polygon({2, 2}, triangle, 3), 0.0f);
  EXPECT_NEAR(Polygon({-3, 5}, triangle, 3), 3.0f, 1e-5f);
  // The point is 3 above the line, and the radius of 1 is taken off, leaving 2.
  EXPECT_NEAR(Segment({5, 3}, {0, 0}, {10, 0}, 1), 2.0f, 1e-5f);
}

}  // namespace
