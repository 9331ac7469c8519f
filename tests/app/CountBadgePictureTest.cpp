// Starts the real game in a window under Xvfb with crowds of about 10, 100 and 1,000 members
// and checks that the crowd's count badge is on the picture: a dark plate with white digits,
// whole inside the picture, with the crowd right below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string>

#include "app/ThrongProcess.h"
#include "app/WindowPicture.h"
#include "platform/render/Image.h"
#include "services/plugin/desktop/DesktopAnswers.h"
#include "support/TempDir.h"

namespace {

struct BadgeShot {
  int members;  // about: the level's one runner plus five per development key B
  int width, height;
};

void PrintTo(const BadgeShot& shot, std::ostream* out) {
  *out << shot.members << " members " << shot.width << "x" << shot.height;
}

// The badge's plate: dark and grey, whatever shows through it.
bool Plate(glm::u8vec4 p) {
  const int high = std::max({p.r, p.g, p.b}), low = std::min({p.r, p.g, p.b});
  return high < 72 && high - low < 28;
}
// Digits and their smoothed edges: grey of any brightness.
bool Neutral(glm::u8vec4 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 28; }
bool White(glm::u8vec4 p) { return p.r > 225 && p.g > 225 && p.b > 225; }
bool Blue(glm::u8vec4 p) { return p.b > 120 && p.b > p.r + 60 && p.b > p.g + 30; }

class CountBadgePicture : public ::testing::TestWithParam<BadgeShot> {};

TEST_P(CountBadgePicture, TheCountIsReadableAboveTheCrowd) {
  const BadgeShot shot = GetParam();
  const test_support::TempDir dir("badge-" + std::to_string(shot.members) + "-" + std::to_string(shot.width),
                                  test_support::TempDir::Keep::OnFailure);
  throng::test::StorePolicyAccepted(dir / "data");  // no consent dialog over the crowd
  // Start the level, then grow the crowd with the development key (+5 a press; a frame sees one
  // press at most, so one a frame, from well after the loading screens have gone), and take
  // the picture a second after the last press.
  constexpr int kFirstPress = 200;
  const int presses = shot.members / 5;
  const double at = (kFirstPress + presses) / 60.0 + 1.0;
  {
    std::ofstream script(dir / "grow.jsonl");
    script << "{\"frame\": 3, \"pointer\": \"down\", \"x\": 0.5, \"y\": 0.3}\n"
              "{\"frame\": 8, \"pointer\": \"move\", \"x\": 0.5, \"y\": 0.35}\n";
    for (int i = 0; i < presses; ++i) script << "{\"frame\": " << kFirstPress + i << ", \"key\": \"B\"}\n";
  }
  engine::Image image;
  ASSERT_TRUE(throng::test::TakeWindowPicture(
      dir.path(), "--level 1 --input " + (dir / "grow.jsonl").string() + " --at " + std::to_string(at), shot.width,
      shot.height, image));

  // The badge: rows crossed by a long run of plate pixels, broken at most by digit strokes
  // (members' shading never makes one), between the top fifth (the far end of the track, the level label) and the
  // stand-in's banner strip along the bottom edge; the largest group of such rows.
  const int least = static_cast<int>(0.03f * static_cast<float>(image.height));  // the digits' least height
  const float k = std::min(shot.width / 1080.0f, shot.height / 1920.0f);
  const int banner = static_cast<int>(std::lround(DesktopAnswers{}.bannerHeight * k));
  int x0 = image.width, y0 = -1, x1 = -1, y1 = -1;
  int groupStart = -1, groupX0 = image.width, groupX1 = -1;
  for (int y = image.height / 5; y <= image.height - banner; ++y) {
    // Runs of plate pixels, bridging the digits' strokes (the coloured rim ends a run).
    int bestFrom = 0, bestLength = 0;
    for (int x = 0, from = -1, last = -1; y < image.height - banner && x <= image.width; ++x) {
      const glm::u8vec4 p = x < image.width ? image.At(x, y) : glm::u8vec4(0, 0, 255, 255);
      if (Plate(p)) {
        if (from < 0) from = x;
        last = x;
        continue;
      }
      if (from >= 0 && Neutral(p) && x - last <= least) continue;
      if (from >= 0 && last - from + 1 > bestLength) bestFrom = from, bestLength = last - from + 1;
      from = -1;
    }
    if (bestLength >= least * 3 / 2) {
      if (groupStart < 0) groupStart = y, groupX0 = image.width, groupX1 = -1;
      groupX0 = std::min(groupX0, bestFrom), groupX1 = std::max(groupX1, bestFrom + bestLength - 1);
    } else if (groupStart >= 0) {
      if (y - groupStart > y1 - y0) y0 = groupStart, y1 = y - 1, x0 = groupX0, x1 = groupX1;
      groupStart = -1;
    }
  }
  ASSERT_GE(y0, 0) << "no badge plate on the picture";
  int plate = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) plate += Plate(image.At(x, y)) ? 1 : 0;
  // Whole inside the picture, about as tall as the digits and their padding.
  EXPECT_GT(x0, 0);
  EXPECT_LT(x1, image.width - 1);
  EXPECT_GE(y1 - y0, least);
  EXPECT_LT(y1 - y0, least * 3);
  // White digits on it: nothing in front of the badge hides them.
  int digits = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) digits += White(image.At(x, y)) ? 1 : 0;
  EXPECT_GT(digits, least * least / 6);  // "11" has the fewest
  EXPECT_GT(plate + digits, (x1 - x0 + 1) * (y1 - y0 + 1) * 6 / 10) << "the plate is covered";
  // The crowd right below the badge.
  int crowd = 0;
  const int below = y1 + image.height / 8;
  for (int y = y1 + 1; y < std::min(below, image.height); ++y)
    for (int x = std::max(0, x0 - image.width / 10); x < std::min(image.width, x1 + image.width / 10); ++x)
      crowd += Blue(image.At(x, y)) ? 1 : 0;
  EXPECT_GT(crowd, least * least / 2) << "no crowd below the badge";
}

INSTANTIATE_TEST_SUITE_P(Crowds, CountBadgePicture,
                         ::testing::Values(BadgeShot{10, 540, 960}, BadgeShot{10, 960, 540}, BadgeShot{100, 540, 960},
                                           BadgeShot{100, 960, 540}, BadgeShot{1000, 540, 960},
                                           BadgeShot{1000, 960, 540}),
                         [](const auto& info) {
                           return std::to_string(info.param.members) + "members" + std::to_string(info.param.width) +
                                  "x" + std::to_string(info.param.height);
                         });

}  // namespace
