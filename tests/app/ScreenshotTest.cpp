// Starts the real game in a window under Xvfb and checks the picture it saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/PicturePixels.h"
#include "app/ThrongProcess.h"
#include "app/WindowPicture.h"
#include "platform/render/Image.h"
#include "services/plugin/desktop/DesktopAnswers.h"
#include "support/TempDir.h"

namespace {

using throng::test::ColourDistance;
using throng::test::CountPixels;
using throng::test::Gold;
using throng::test::Green;
using throng::test::White;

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

}  // namespace

TEST(Screenshot, RunningGameSavesRecognisablePicture) {
  const test_support::TempDir dir("shot", test_support::TempDir::Keep::OnFailure);
  throng::test::StorePolicyAccepted(dir / "data");  // no consent dialog over the level
  engine::Image image;
  ASSERT_TRUE(throng::test::TakeWindowPicture(dir.path(), "--level 4 --at 2", 540, 960, image));
  // The sky along the top, blue and lighter toward the horizon; the green land beside the
  // track below it; the light track at the bottom centre.
  for (const int x : {10, 530}) {
    const glm::u8vec4 top = image.At(x, 5), high = image.At(x, 100), horizon = image.At(x, 190);
    EXPECT_GT(top.b, top.r + 50) << x;
    EXPECT_GT(top.b, top.g + 20) << x;
    EXPECT_GT(high.r, top.r + 8) << x << ": the sky lightens downward";
    EXPECT_GT(horizon.r, high.r + 20) << x;
    EXPECT_GT(horizon.b, 235) << x;
    const glm::u8vec4 land = image.At(x, 450);
    EXPECT_GT(land.g, land.r + 40) << x;
    EXPECT_GT(land.g, land.b + 40) << x;
  }
  const glm::u8vec4 bottom = image.At(270, 900);
  EXPECT_GT(bottom.r, 200);
  EXPECT_GT(bottom.g, 200);
  // The blue crowd (one runner until the player buys more) standing on the track.
  EXPECT_GT(BluePixels(image, 220, 540, 320, 660), 150);
  const glm::u8vec4 besideRunner = image.At(200, 620);
  EXPECT_GT(besideRunner.r, 200);
  EXPECT_GT(besideRunner.g, 200);
  // The level's first gate pair ahead of it: blue panels with white labels ("+10", "X2").
  EXPECT_GT(BluePixels(image, 140, 330, 400, 400), 4000);
  EXPECT_GT(CountPixels(image, 160, 345, 380, 385, [](glm::u8vec4 p) { return p.r > 235 && p.g > 235 && p.b > 235; }),
            150);
  // The home screen's level label: a dark panel near the top with white "Level 4" text on it.
  EXPECT_GT(CountPixels(image, 200, 85, 340, 115, [](glm::u8vec4 p) { return p.r < 160 && p.g < 160 && p.b < 170; }),
            2500);
  EXPECT_GT(CountPixels(image, 200, 85, 340, 115, [](glm::u8vec4 p) { return p.r > 235 && p.g > 235 && p.b > 235; }),
            120);
}

namespace {

// One screen in one window shape: where (in design units of the 1080 x 1920 reference, from the
// top-left, scaled by the canvas) a panel colour and a line of the screen's text are found.
struct ScreenShot {
  const char* screen;
  int width, height;
};

void PrintTo(const ScreenShot& shot, std::ostream* out) { *out << shot.screen << " " << shot.width << "x" << shot.height; }

class ScreenPictures : public ::testing::TestWithParam<ScreenShot> {};

bool Red(glm::u8vec4 p) { return p.r > 180 && p.g < 90 && p.b < 90; }

TEST_P(ScreenPictures, TheScreenIsOnThePictureWithItsColoursAndText) {
  const ScreenShot shot = GetParam();
  const test_support::TempDir dir("screen-" + std::string(shot.screen) + "-" + std::to_string(shot.width),
                                  test_support::TempDir::Keep::OnFailure);
  engine::Image image;
  ASSERT_TRUE(throng::test::TakeWindowPicture(
      dir.path(), std::string("--level 2 --ads-video none --screen ") + shot.screen + " --at 3", shot.width, shot.height, image));

  // Canvas units to pixels: portrait matches the width, landscape the height.
  const float k = std::min(shot.width / 1080.0f, shot.height / 1920.0f);
  const int cx = shot.width / 2;
  auto px = [k](float design) { return static_cast<int>(design * k); };
  // Pixels of `match` in a box centred `fromTop` design units below the top, `w` x `h` units.
  auto CountNear = [&](float fromTop, float w, float h, auto match) {
    const int y = px(fromTop);
    return CountPixels(image, cx - px(w / 2), y - px(h / 2), cx + px(w / 2), y + px(h / 2), match);
  };
  // The desktop stand-in's banner strip along the bottom edge, in pixels; the bottom bar and
  // what stands on it sit above it.
  const int banner = static_cast<int>(std::lround(DesktopAnswers{}.bannerHeight * k));
  auto CountNearBottom = [&](float fromBottom, float w, float h, auto match) {
    const int y = shot.height - banner - px(fromBottom);
    return CountPixels(image, cx - px(w / 2), y - px(h / 2), cx + px(w / 2), y + px(h / 2), match);
  };
  const float textArea = k * k;  // a design-unit square in pixels
  const std::string screen = shot.screen;
  if (screen == "home") {
    // The blue income button in the bottom bar, "HOLD & DRAG TO PLAY" in white above it.
    const glm::u8vec4 income = image.At(cx - px(400), shot.height - banner - px(220));
    EXPECT_GT(income.b, 200);
    EXPECT_LT(income.r, 90);
    EXPECT_GT(CountNearBottom(460, 760, 70, White), 2500 * textArea);
  } else if (screen == "win") {
    // The dark veil over the level, the gold "LEVEL COMPLETE!" title.
    const glm::u8vec4 veil = image.At(px(20), shot.height / 2);
    EXPECT_LT(veil.r + veil.g + veil.b, 150);
    EXPECT_GT(CountNear(380, 960, 100, Gold), 6000 * textArea);
  } else if (screen == "lose") {
    // The dark red veil, the red "LEVEL FAILED" title.
    const glm::u8vec4 veil = image.At(px(20), shot.height / 2);
    EXPECT_GT(veil.r, veil.g + 10);
    EXPECT_LT(veil.r, 100);
    EXPECT_GT(CountNear(400 + 150 - 40, 900, 110, Red), 6000 * textArea);
  } else if (screen == "shop") {
    // The opaque purple page, the gold "SKINS" title, six cells with white prices.
    const glm::u8vec4 page = image.At(px(20), shot.height / 2);
    EXPECT_LT(ColourDistance(page, {43, 28, 84, 255}), 30);
    EXPECT_GT(CountNear(77, 400, 100, Gold), 3000 * textArea);
    EXPECT_GT(CountNearBottom(524 + 60, 960, 700, White), 3000 * textArea);
  } else if (screen == "policy") {
    // The card in the middle, the gold "PRIVACY & TERMS" title, the green accept button.
    EXPECT_LT(ColourDistance(image.At(cx - px(400), shot.height / 2), {41, 46, 87, 255}), 40);
    EXPECT_GT(CountNear(960 - 440, 860, 110, Gold), 6000 * textArea);
    EXPECT_GT(CountNear(960 + 380, 560, 160, Green), 40000 * textArea);
  } else if (screen == "settings") {
    // The gold "SETTINGS" title and both switches green (on).
    EXPECT_GT(CountNear(960 - 340, 800, 120, Gold), 5000 * textArea);
    EXPECT_GT(CountNear(960 - 130, 760, 110, Green), 6000 * textArea);
    EXPECT_GT(CountNear(960 + 80, 760, 110, Green), 6000 * textArea);
  } else if (screen == "rate") {
    // Five gold stars above the white question, green "YES".
    EXPECT_GT(CountNear(960 - 280, 760, 120, Gold), 15000 * textArea);
    EXPECT_GT(CountNear(960 + 200, 760, 140, Green), 20000 * textArea);
  } else if (screen == "att") {
    // The gold title, the green button that goes on to the platform's question.
    EXPECT_GT(CountNear(960 - 330, 860, 110, Gold), 5000 * textArea);
    EXPECT_GT(CountNear(960 + 170, 560, 150, Green), 40000 * textArea);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPictures,
                         ::testing::Values(ScreenShot{"home", 1080, 1920}, ScreenShot{"home", 1920, 1080},
                                           ScreenShot{"win", 1080, 1920}, ScreenShot{"win", 1920, 1080},
                                           ScreenShot{"lose", 1080, 1920}, ScreenShot{"lose", 1920, 1080},
                                           ScreenShot{"shop", 1080, 1920}, ScreenShot{"shop", 1920, 1080},
                                           ScreenShot{"policy", 1080, 1920}, ScreenShot{"policy", 1920, 1080},
                                           ScreenShot{"settings", 1080, 1920}, ScreenShot{"settings", 1920, 1080},
                                           ScreenShot{"rate", 1080, 1920}, ScreenShot{"rate", 1920, 1080},
                                           ScreenShot{"att", 1080, 1920}, ScreenShot{"att", 1920, 1080}),
                         [](const auto& info) {
                           return std::string(info.param.screen) + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
