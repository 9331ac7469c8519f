/*
 * Writes small generated pictures as PNG, reads them back and compares the bytes, then checks row
 * flipping, pixel lookup and the failures of both directions. The pixels come from a formula over
 * x and y, so a swapped axis, row or channel changes the expected values.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/Image.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

Image Gradient(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // The products must stay below 256 to remain distinct: x up to 6 and y up to 4 fit, while x
      // = 7 would wrap from 280 to 24.
      p[0] = static_cast<std::uint8_t>(x * 40);
      p[1] = static_cast<std::uint8_t>(y * 60);
      p[2] = 7;
      p[3] = static_cast<std::uint8_t>(255 - x);
    }
  return image;
}

TEST(Image, PngRoundTripKeepsSizeAndEveryPixel) {
  ::test_support::TempDir dir;
  const Image original = Gradient(5, 3);
  std::string error;
  ASSERT_TRUE(WritePng(dir.File("g.png"), original, error)) << error;
  Image loaded;
  ASSERT_TRUE(ReadImageFile(dir.File("g.png"), loaded, error)) << error;
  EXPECT_EQ(loaded.width, 5);
  EXPECT_EQ(loaded.height, 3);
  EXPECT_EQ(loaded.rgba, original.rgba);
}

TEST(Image, FlipRowsReversesRowOrderAndAtReadsTopLeftOrigin) {
  Image image = Gradient(4, 3);
  EXPECT_EQ(image.At(2, 1), glm::u8vec4(80, 60, 7, 253));
  image.FlipRows();
  EXPECT_EQ(image.At(2, 1), glm::u8vec4(80, 60, 7, 253));  // the middle row stays
  // Row 0 now holds the old row 2, so green is 2 * 60 = 120 and alpha is 255 - 3 = 252.
  EXPECT_EQ(image.At(3, 0), glm::u8vec4(120, 120, 7, 252));
  EXPECT_EQ(image.At(3, 2), glm::u8vec4(120, 0, 7, 252));
  EXPECT_EQ(image.At(-1, 0), glm::u8vec4(0));
  EXPECT_EQ(image.At(0, 3), glm::u8vec4(0));
}

TEST(Image, BadInputIsReportedAndNothingIsWritten) {
  ::test_support::TempDir dir;
  std::string error;
  EXPECT_FALSE(WritePng(dir.File("empty.png"), Image{}, error));
  EXPECT_NE(error.find("empty"), std::string::npos);
  Image wrongSize = Gradient(2, 2);
  // Leaves 15 bytes where 2 * 2 * 4 = 16 are required.
  wrongSize.rgba.pop_back();
  EXPECT_FALSE(WritePng(dir.File("short.png"), wrongSize, error));
  EXPECT_FALSE(std::ifstream(dir.File("short.png")).good());
  EXPECT_FALSE(WritePng(dir.File("missing-folder/x.png"), Gradient(2, 2), error));
  EXPECT_NE(error.find("missing-folder"), std::string::npos);

  Image loaded;
  EXPECT_FALSE(ReadImageFile(dir.File("nothing.png"), loaded, error));
  EXPECT_NE(error.find("nothing.png"), std::string::npos);
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(dir.File("text.png")) << "not an image";
  EXPECT_FALSE(ReadImageFile(dir.File("text.png"), loaded, error));
}

}  // namespace
