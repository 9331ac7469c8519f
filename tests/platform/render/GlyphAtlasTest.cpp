/*
 * Checks the path from text to drawable quads: UTF-8 bytes become codepoints, Find turns a
 * codepoint into a rasterised glyph in the shared atlas, and Layout places scaled glyph rectangles
 * around a pivot. The fixture loads the default font at 32 pixels for each test, so a layout at 64
 * or 128 is a plain scaling of the same texels. The remaining tests cover load errors and
 * malformed bytes without needing a font.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/GlyphAtlas.h"

using namespace engine;

namespace {

class GlyphAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const std::string path = GlyphAtlas::FindDefaultFont(error);
    ASSERT_FALSE(path.empty()) << error;
    atlas_ = GlyphAtlas::Load(path, 32, error);
    ASSERT_TRUE(atlas_) << error;
  }
  std::unique_ptr<GlyphAtlas> atlas_;
};

// Counts texels more than half covered inside the glyph's rectangle. The uv origin is a fraction
// of the atlas, hence the multiplication by kAtlasSize, while the size is already in texels.
int CoveredTexels(const GlyphAtlas& atlas, const Glyph& glyph) {
  int covered = 0;
  const int x0 = static_cast<int>(glyph.uv.x * GlyphAtlas::kAtlasSize),
            y0 = static_cast<int>(glyph.uv.y * GlyphAtlas::kAtlasSize);
  for (int y = y0; y < y0 + static_cast<int>(glyph.size.y); ++y)
    for (int x = x0; x < x0 + static_cast<int>(glyph.size.x); ++x)
      covered += atlas.Pixels()[static_cast<std::size_t>(y) * GlyphAtlas::kAtlasSize + x] > 128;
  return covered;
}

TEST_F(GlyphAtlasTest, GlyphsAreRasterisedIntoTheAtlas) {
  const Glyph& a = atlas_->Find(U'A');
  EXPECT_GT(a.size.x, 10.0f);
  EXPECT_GT(a.advance, a.size.x * 0.8f);
  EXPECT_GT(CoveredTexels(*atlas_, a), 50);
  const Glyph& space = atlas_->Find(U' ');
  EXPECT_EQ(space.size, glm::vec2(0.0f));
  EXPECT_GT(space.advance, 0.0f);
  // Reading the flag also clears it: the first call reports the glyphs added above, the second
  // finds nothing new.
  EXPECT_TRUE(atlas_->TakeChanged());
  EXPECT_FALSE(atlas_->TakeChanged());
  atlas_->Find(U'\u1EA1');  // Vietnamese letter, added on demand
  EXPECT_TRUE(atlas_->TakeChanged());
}

TEST_F(GlyphAtlasTest, CharactersTheFontLacksDrawAsQuestionMarksAndBrokenUtf8AsReplacement) {
  // This reference is read again after further Find calls, so it relies on glyph references
  // staying valid while others are looked up.
  const Glyph& question = atlas_->Find(U'?');
  EXPECT_EQ(atlas_->Find(U'\u4E2D').uv, question.uv);  // no CJK in DejaVuSans
  std::vector<GlyphQuad> quads;
  atlas_->Layout("\xFF", 32.0f, {0, 0}, {0, 0}, quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].uv, atlas_->Find(0xFFFD).uv);  // DejaVuSans has the replacement mark
  EXPECT_NE(quads[0].uv, question.uv);
}

TEST_F(GlyphAtlasTest, LayoutPlacesGlyphsLeftToRightAndHonoursThePivot) {
  std::vector<GlyphQuad> quads;
  const glm::vec2 box = atlas_->Layout("AB C", 64.0f, {100, 50}, {0, 0}, quads);
  ASSERT_EQ(quads.size(), 3u);  // the space draws nothing
  EXPECT_LT(quads[0].rect.x, quads[1].rect.x);
  EXPECT_LT(quads[1].rect.x, quads[2].rect.x);
  for (const GlyphQuad& q : quads) {
    // Glyph bitmaps may stick out sideways past the pen's advance box, so the horizontal limits
    // get 2 pixels of slack.
    EXPECT_GE(q.rect.x, 100.0f - 2.0f);
    EXPECT_LE(q.rect.x + q.rect.z, 100.0f + box.x + 2.0f);
    EXPECT_GE(q.rect.y, 50.0f);
    EXPECT_LE(q.rect.y + q.rect.w, 50.0f + box.y);
  }
  // Twice the size gives twice the box; the atlas is scaled, not re-rasterised.
  EXPECT_NEAR(atlas_->Measure("AB C", 128.0f).x, 2.0f * box.x, 0.01f);

  std::vector<GlyphQuad> centred;
  atlas_->Layout("AB C", 64.0f, {100, 50}, {0.5f, 0.5f}, centred);
  // A pivot of 0.5 puts the given position in the middle of the box, so glyphs move left and up by
  // half its size.
  EXPECT_NEAR(centred[0].rect.x, quads[0].rect.x - box.x / 2, 1e-3f);
  EXPECT_NEAR(centred[0].rect.y, quads[0].rect.y - box.y / 2, 1e-3f);
}

TEST_F(GlyphAtlasTest, NewlinesStackLinesAndCentredLinesAlignInTheBox) {
  const float scale = 64.0f / 32.0f;
  const glm::vec2 one = atlas_->Measure("WWWW", 64.0f);
  const glm::vec2 two = atlas_->Measure("WWWW\nI", 64.0f);
  EXPECT_FLOAT_EQ(two.x, one.x);
  // LineHeight is in the font's 32-pixel units, so two lines at size 64 are 2 * LineHeight * 2
  // tall.
  EXPECT_FLOAT_EQ(two.y, 2.0f * atlas_->LineHeight() * scale);
  std::vector<GlyphQuad> quads;
  atlas_->Layout("WWWW\nI", 64.0f, {0, 0}, {0.5f, 0.0f}, quads);
  ASSERT_EQ(quads.size(), 5u);
  const float iCentre = quads[4].rect.x + quads[4].rect.z / 2;
  EXPECT_NEAR(iCentre, 0.0f, 4.0f);  // the short line is centred under the long one
  EXPECT_GT(quads[4].rect.y, quads[0].rect.y + atlas_->LineHeight());
}

TEST(GlyphAtlas, MissingFontFileOrBadSizeIsAClearError) {
  std::string error;
  EXPECT_FALSE(GlyphAtlas::Load("/nonexistent/Font.ttf", 32, error));
  EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos);
  std::string sizeError;
  // The file is missing here too, yet the message has to be about the size.
  EXPECT_FALSE(GlyphAtlas::Load("/nonexistent/Font.ttf", 0, sizeError));
  EXPECT_NE(sizeError.find("pixel size"), std::string::npos);
}

TEST(Utf8, CodepointsDecodeAndMalformedBytesBecomeReplacements) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  };
  // The split literals below are needed: a hex escape swallows following hex digits, so "\x80a"
  // would be read as one escape.
  const Case cases[] = {
      {"Az", {U'A', U'z'}},
      {"\xC3\xA9", {U'\u00E9'}},
      {"\xE1\xBA\xA1", {U'\u1EA1'}},
      {"\xF0\x9F\x98\x80", {U'\U0001F600'}},
      {"\xE1\xBA", {0xFFFD, 0xFFFD}},  // cut short
      {"\x80"
       "a",
       {0xFFFD, U'a'}},  // stray continuation byte
      {"\xC3"
       "a",
       {0xFFFD, U'a'}},  // lead byte without continuation
  };
  for (const Case& c : cases) {
    std::vector<char32_t> decoded;
    // NextCodepoint moves i itself, so it must consume at least one byte even on bad input or this
    // loop never ends. For "\xE1\xBA" i goes 0, 1, 2, giving two replacements.
    for (std::size_t i = 0; i < c.text.size();) decoded.push_back(NextCodepoint(c.text, i));
    EXPECT_EQ(decoded, c.expected) << c.text;
  }
}

}  // namespace
