// Starts the real game in a window under Xvfb and checks the pictures of the loading screens
// and the gift box in portrait and landscape: the first scene's loading screen with its title
// and bar, the loading popup with its bar part-way, the gift box with its closed piggy banks,
// and the gift box after the free opening (its prize, the video offers on the other banks, the
// next-level button grown in).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/PicturePixels.h"
#include "app/WindowPicture.h"
#include "platform/render/Image.h"
#include "support/TempDir.h"

namespace {

enum class Screen { Loading, LoadingPopup, Gift, GiftOpened };

struct Picture {
  Screen screen;
  int width, height;
};

const char* Name(Screen screen) {
  switch (screen) {
    case Screen::Loading: return "loading";
    case Screen::LoadingPopup: return "loadingpopup";
    case Screen::Gift: return "gift";
    case Screen::GiftOpened: return "giftopened";
  }
  return "";
}

void PrintTo(const Picture& picture, std::ostream* out) {
  *out << Name(picture.screen) << " " << picture.width << "x" << picture.height;
}

using throng::test::ColourDistance;
using throng::test::Gold;
using throng::test::Green;
using throng::test::White;

bool BarGreen(glm::u8vec4 p) { return p.g > 180 && p.r < 130 && p.b < 150; }
bool Blue(glm::u8vec4 p) { return p.b > 200 && p.r < 90 && p.g < 160; }
bool Pink(glm::u8vec4 p) { return p.r > 200 && p.g > 100 && p.g < 190 && p.b > 130 && p.b < 210 && p.r > p.g + 50; }
bool Diamond(glm::u8vec4 p) { return p.b > 200 && p.g > 150 && p.r < 150; }

// The game's command line for the picture (a fresh data folder each time: a first launch).
std::string Arguments(Screen screen, const std::filesystem::path& dir) {
  switch (screen) {
    case Screen::Loading: return "--at 0.3";
    case Screen::LoadingPopup: return "--at 0.75";
    case Screen::Gift: return "--level 5 --screen win --ads-video watch --at 3";
    case Screen::GiftOpened: {
      const auto script = dir / "open.jsonl";
      std::ofstream(script) << "{\"time\": 1.0, \"tap\": \"btnPig\"}\n";
      return "--level 5 --screen win --ads-video watch --input " + script.string() + " --at 4.5";
    }
  }
  return "";
}

class LoadingAndGiftPictures : public ::testing::TestWithParam<Picture> {};

TEST_P(LoadingAndGiftPictures, TheScreenIsOnThePicture) {
  const Picture shot = GetParam();
  const test_support::TempDir dir(std::string("picture-") + Name(shot.screen) + "-" + std::to_string(shot.width),
                                  test_support::TempDir::Keep::OnFailure);
  engine::Image image;
  ASSERT_TRUE(
      throng::test::TakeWindowPicture(dir.path(), Arguments(shot.screen, dir.path()), shot.width, shot.height, image));

  // Design units (of the 1080 x 1920 reference) to pixels: the loading screen and the gift box
  // fit the reference into the window; the loading popup's canvas matches width and height
  // halfway.
  const float w = static_cast<float>(shot.width) / 1080.0f, h = static_cast<float>(shot.height) / 1920.0f;
  const float k = shot.screen == Screen::LoadingPopup ? std::sqrt(w * h) : std::min(w, h);
  // Pixels of `match` in a box `bw` x `bh` design units centred `dx`, `dy` units from the middle
  // of the picture (positive: right, down), in design-unit squares.
  auto Near = [&](float dx, float dy, float bw, float bh, auto match) {
    const int x0 = static_cast<int>(shot.width / 2 + (dx - bw / 2) * k), x1 = static_cast<int>(shot.width / 2 + (dx + bw / 2) * k);
    const int y0 = static_cast<int>(shot.height / 2 + (dy - bh / 2) * k), y1 = static_cast<int>(shot.height / 2 + (dy + bh / 2) * k);
    return static_cast<float>(throng::test::CountPixels(image, x0, y0, x1, y1, match)) / (k * k);
  };
  const glm::u8vec4 side = image.At(static_cast<int>(20 * k), shot.height / 2);
  constexpr float kBank = 330.0f;  // from one piggy bank's centre to the next
  switch (shot.screen) {
    case Screen::Loading:
      // The blue screen, the white title in the middle, the gold bar filling low down.
      EXPECT_LT(ColourDistance(side, {41, 115, 217, 255}), 30);
      EXPECT_GT(Near(0, 0, 1000, 220, White), 8000);
      EXPECT_GT(Near(0, 538, 800, 56, Gold), 6000);
      break;
    case Screen::LoadingPopup:
      // The dark screen, the white caption, the green bar part-way along its track.
      EXPECT_LT(ColourDistance(side, {26, 36, 61, 255}), 30);
      EXPECT_GT(Near(0, 0, 800, 100, White), 1200);
      EXPECT_GT(Near(-190, 120, 380, 44, BarGreen), 4000);
      EXPECT_LT(Near(285, 120, 190, 44, BarGreen), Near(-190, 120, 380, 44, BarGreen) / 4);
      break;
    case Screen::Gift:
      // The gold title over the dimmed level, three closed pink piggy banks, no video offer yet,
      // and the next-level button not grown in yet.
      EXPECT_LT(side.r + side.g + side.b, 150);
      EXPECT_GT(Near(0, -550, 800, 110, Gold), 5000);
      for (const float dx : {-kBank, 0.0f, kBank}) {
        EXPECT_GT(Near(dx, -80, 250, 250, Pink), 10000) << dx;
        EXPECT_LT(Near(dx, 120, 260, 100, Green), 500) << dx;
      }
      EXPECT_LT(Near(0, 610, 600, 140, Blue), 500);
      break;
    case Screen::GiftOpened:
      // The first bank opened free: its diamond and gold amount instead of the pig; the others
      // closed, each with its green video offer; the blue next-level button.
      EXPECT_LT(Near(-kBank, -80, 250, 250, Pink), 500);
      EXPECT_GT(Near(-kBank, -120, 150, 150, Diamond), 3000);
      EXPECT_GT(Near(-kBank, 0, 280, 100, Gold), 1000);
      for (const float dx : {0.0f, kBank}) {
        EXPECT_GT(Near(dx, -80, 250, 250, Pink), 10000) << dx;
        EXPECT_GT(Near(dx, 120, 260, 100, Green), 10000) << dx;
      }
      EXPECT_GT(Near(0, 610, 600, 140, Blue), 40000);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LoadingAndGiftPictures,
    ::testing::Values(Picture{Screen::Loading, 540, 960}, Picture{Screen::Loading, 960, 540},
                      Picture{Screen::LoadingPopup, 540, 960}, Picture{Screen::LoadingPopup, 960, 540},
                      Picture{Screen::Gift, 540, 960}, Picture{Screen::Gift, 960, 540},
                      Picture{Screen::GiftOpened, 540, 960}, Picture{Screen::GiftOpened, 960, 540}),
    [](const auto& info) {
      return std::string(Name(info.param.screen)) + std::to_string(info.param.width) + "x" +
             std::to_string(info.param.height);
    });

}  // namespace
