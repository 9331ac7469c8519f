// Starts the real game in a window under Xvfb and checks the picture it saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/GlTestDisplay.h"

namespace {

int ColourDistance(glm::u8vec4 a, glm::u8vec4 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Counts pixels of a region whose colour is bluish (the crowd).
int BluePixels(const engine::Image& image, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const glm::u8vec4 p = image.At(x, y);
      if (p.b > 150 && p.b > p.r + 60 && p.b > p.g + 30) ++count;
    }
  return count;
}

template <class Match>
int CountPixels(const engine::Image& image, int x0, int y0, int x1, int y1, Match match) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (match(image.At(x, y))) ++count;
  return count;
}

}  // namespace

TEST(Screenshot, RunningGameSavesRecognisablePicture) {
  std::string error;
  ASSERT_TRUE(engine::test_support::EnsureDisplay(error)) << error;
  const auto dir = std::filesystem::temp_directory_path() / ("throng-shot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto shot = dir / "shot.png";
  // Under AddressSanitizer the game would also report the GL driver's and D-Bus's allocations,
  // which those libraries keep for the life of the process; the leak check is left to the
  // headless runs, which load neither.
  const std::string command = std::string("LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                              THRONG_BINARY +
                              " --level 4 --screenshot " + shot.string() + " --at 2 --size 540x960 --data-dir " +
                              (dir / "data").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  engine::Image image;
  ASSERT_TRUE(engine::ReadImageFile(shot.string(), image, error)) << error;
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  // Sky at the top corners, the light track at the bottom centre.
  const glm::u8vec4 sky{140, 198, 242, 255};
  EXPECT_LT(ColourDistance(image.At(10, 10), sky), 40);
  EXPECT_LT(ColourDistance(image.At(530, 10), sky), 40);
  const glm::u8vec4 bottom = image.At(270, 900);
  EXPECT_GT(bottom.r, 200);
  EXPECT_GT(bottom.g, 200);
  // The blue crowd (one runner until the player buys more) standing on the track.
  EXPECT_GT(BluePixels(image, 220, 540, 320, 660), 150);
  const glm::u8vec4 besideRunner = image.At(200, 620);
  EXPECT_GT(besideRunner.r, 200);
  EXPECT_GT(besideRunner.g, 200);
  // The level's first gate pair ahead of it: blue panels with white labels ("+10", "X2").
  EXPECT_GT(BluePixels(image, 140, 205, 390, 280), 4000);
  EXPECT_GT(CountPixels(image, 160, 225, 380, 265, [](glm::u8vec4 p) { return p.r > 235 && p.g > 235 && p.b > 235; }),
            150);
  // The level banner: a dark panel at the top with white "LEVEL 4" text on it.
  EXPECT_GT(CountPixels(image, 165, 50, 375, 100, [](glm::u8vec4 p) { return p.r < 160 && p.g < 160 && p.b < 170; }),
            4000);
  EXPECT_GT(CountPixels(image, 170, 55, 370, 95, [](glm::u8vec4 p) { return p.r > 235 && p.g > 235 && p.b > 235; }),
            200);
  std::filesystem::remove_all(dir);
}
