// Where badge labels land on the picture: above their anchor, inside the edges, apart.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/graphics/LabelBadge.h"

using engine::AvoidPlate;
using engine::PlaceBadge;

namespace {

constexpr glm::vec2 kPicture{1080.0f, 1920.0f};
constexpr float kMargin = 20.0f;

bool Inside(glm::vec4 p) {
  return p.x >= kMargin && p.y >= kMargin && p.x + p.z <= kPicture.x - kMargin && p.y + p.w <= kPicture.y - kMargin;
}
bool Overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

}  // namespace

TEST(LabelBadge, ThePlateSitsCentredAboveItsAnchorAndABarMakesItTaller) {
  const glm::vec2 anchor{540.0f, 900.0f};
  const glm::vec4 plate = PlaceBadge(anchor, {80.0f, 60.0f}, false, kPicture, kMargin).plate;
  EXPECT_NEAR(plate.x + plate.z * 0.5f, anchor.x, 0.01f);
  EXPECT_LT(plate.y + plate.w, anchor.y);          // wholly above the anchor
  EXPECT_GT(plate.y + plate.w, anchor.y - 30.0f);  // and close to it
  EXPECT_GT(plate.z, 80.0f);                       // room round the text
  EXPECT_GT(plate.w, 60.0f);
  EXPECT_GT(PlaceBadge(anchor, {80.0f, 60.0f}, true, kPicture, kMargin).plate.w, plate.w + 15.0f);
}

TEST(LabelBadge, ABadgeWhoseAnchorIsAtOrPastAnEdgeStaysWholeInsideThePicture) {
  const struct {
    const char* where;
    glm::vec2 anchor;
  } cases[] = {{"left", {0.0f, 900.0f}},       {"right", {1075.0f, 900.0f}}, {"top", {540.0f, 10.0f}},
               {"bottom", {540.0f, 2000.0f}}, {"corner", {-30.0f, -30.0f}}};
  for (const auto& c : cases) {
    const glm::vec4 plate = PlaceBadge(c.anchor, {120.0f, 60.0f}, true, kPicture, kMargin).plate;
    EXPECT_TRUE(Inside(plate)) << c.where << ": " << plate.x << "," << plate.y << " " << plate.z << "x" << plate.w;
  }
}

TEST(LabelBadge, AnOverlappingBadgeMovesBesideTheOtherOnItsOwnSideOrAboveWhenThereIsNoRoom) {
  const glm::vec4 fixed{500.0f, 800.0f, 120.0f, 80.0f};
  // Apart: unchanged.
  const glm::vec4 apart{700.0f, 800.0f, 100.0f, 80.0f};
  EXPECT_EQ(AvoidPlate(apart, fixed, kPicture, kMargin), apart);
  // Overlapping from the right: moved to the right of it, at the same height.
  const glm::vec4 right = AvoidPlate({560.0f, 820.0f, 100.0f, 80.0f}, fixed, kPicture, kMargin);
  EXPECT_FALSE(Overlap(right, fixed));
  EXPECT_GE(right.x, fixed.x + fixed.z);
  EXPECT_EQ(right.y, 820.0f);
  // From the left: to the left.
  const glm::vec4 left = AvoidPlate({450.0f, 820.0f, 100.0f, 80.0f}, fixed, kPicture, kMargin);
  EXPECT_FALSE(Overlap(left, fixed));
  EXPECT_LE(left.x + left.z, fixed.x);
  // A fixed badge at the right edge: the other side.
  const glm::vec4 atEdge{kPicture.x - kMargin - 120.0f, 800.0f, 120.0f, 80.0f};
  const glm::vec4 flipped = AvoidPlate({kPicture.x - kMargin - 100.0f, 800.0f, 100.0f, 80.0f}, atEdge, kPicture, kMargin);
  EXPECT_FALSE(Overlap(flipped, atEdge));
  EXPECT_TRUE(Inside(flipped));
  // A fixed badge as wide as the picture: above it.
  const glm::vec4 wide{kMargin, 800.0f, kPicture.x - 2.0f * kMargin, 80.0f};
  const glm::vec4 above = AvoidPlate({500.0f, 820.0f, 100.0f, 80.0f}, wide, kPicture, kMargin);
  EXPECT_FALSE(Overlap(above, wide));
  EXPECT_LE(above.y + above.w, wide.y);
}

TEST(LabelBadge, PointsProjectOntoThePictureAndThoseBehindTheCameraDoNot) {
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), kPicture.x / kPicture.y, 0.1f, 100.0f);
  const glm::mat4 vp = projection * view;
  const std::optional<glm::vec2> centre = engine::ProjectToPicture(vp, glm::vec3(0.0f), kPicture);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 540.0f, 0.5f);
  EXPECT_NEAR(centre->y, 960.0f, 0.5f);
  const std::optional<glm::vec2> up = engine::ProjectToPicture(vp, glm::vec3(0.0f, 1.0f, 0.0f), kPicture);
  ASSERT_TRUE(up);
  EXPECT_LT(up->y, centre->y);  // higher in the world is higher on the picture (smaller y)
  EXPECT_FALSE(engine::ProjectToPicture(vp, glm::vec3(0.0f, 0.0f, 20.0f), kPicture));
}
