// The count badge rides above the front of the figures it counts.
#include <gtest/gtest.h>

#include "crowd/CountBadge.h"
#include "platform/graphics/Renderers.h"
#include "platform/scene/GameObject.h"
#include "support/WorldFixture.h"

using engine::GameObject;

namespace {

// Figures are children of one crowd object at the origin, and the tests either ask TopFront for
// the anchor directly or attach a badge and read where its label goes. The label moves during a
// frame, so a test that changes the figures runs Frames(1) before it checks.
class CountBadgeTest : public WorldFixture {
 protected:
  // `at` is a world position, while the scale is local to the crowd.
  GameObject* Figure(const glm::vec3& at, float scale = 1.0f) {
    GameObject* member = GameObject::Create("Man", &crowd->transform());
    member->transform().SetPosition(at);
    member->transform().SetLocalScale(glm::vec3(scale));
    member->AddComponent<engine::StickManRenderer>();
    return member;
  }
  // The holder becomes a child of the crowd too, so figures made before this call keep the lower
  // child indices.
  engine::TextLabel* Label() {
    GameObject* holder = GameObject::Create("Holder", &crowd->transform());
    holder->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto* label = GameObject::Create("txt", &holder->transform())->AddComponent<engine::TextLabel>();
    CountBadge::Attach(*label, crowd->transform(), true);
    return label;
  }
  GameObject* crowd = GameObject::Create("Crowd");
};

}  // namespace

TEST_F(CountBadgeTest, TheAnchorIsAboveTheFrontMemberAndTheHighestHeadAtTheCrowdsMiddle) {
  Figure({-1.0f, 0.0f, 0.0f});
  Figure({1.0f, 0.0f, 0.0f});
  Figure({0.0f, 0.0f, 3.0f});          // the front (the crowd faces +z)
  // Height and front come from different members here: this one is tallest but stands at z = -2.
  Figure({3.0f, 0.0f, -2.0f}, 2.0f);   // a tall one at the back right
  const std::optional<glm::vec3> anchor = CountBadge::TopFront(crowd->transform());
  ASSERT_TRUE(anchor);
  EXPECT_NEAR(anchor->z, 3.0f, 1e-4f);
  // The mean (-1 + 1 + 0 + 3) / 4 = 0.75, not the midpoint of the extremes, which would be 1.
  EXPECT_NEAR(anchor->x, 0.75f, 1e-4f);  // the members' middle across
  EXPECT_GT(anchor->y, 2.0f);            // over the tall one's head
  EXPECT_LT(anchor->y, 3.0f);
}

TEST_F(CountBadgeTest, InactiveFiguresDoNotCountAndWithNoneLeftTheBadgeGoesUntilOneReturns) {
  Figure({0.0f, 0.0f, 0.0f});
  GameObject* away = Figure({0.0f, 0.0f, 9.0f});
  away->SetActive(false);
  GameObject* plain = GameObject::Create("Ring", &crowd->transform());  // no figure
  // At z = 20 the ring would be the front if children without a figure counted.
  plain->transform().SetPosition({0.0f, 0.0f, 20.0f});
  const std::optional<glm::vec3> anchor = CountBadge::TopFront(crowd->transform());
  ASSERT_TRUE(anchor);
  EXPECT_NEAR(anchor->z, 0.0f, 1e-4f);

  engine::TextLabel* label = Label();
  Frames(1);
  EXPECT_NEAR(label->transform().position().z, 0.0f, 1e-4f);
  // Child 0 is the figure made first, the only active one left.
  crowd->transform().GetChild(0)->gameObject().SetActive(false);
  const glm::vec3 before = label->transform().position();
  Frames(1);
  // With no figure to follow, the label is hidden where it stood, not moved.
  EXPECT_EQ(label->transform().position(), before);
  EXPECT_FALSE(label->enabled());
  away->SetActive(true);
  Frames(1);
  EXPECT_TRUE(label->enabled());
  EXPECT_NEAR(label->transform().position().z, 9.0f, 1e-4f);
}

TEST_F(CountBadgeTest, TheBadgeFollowsMembersThatRunOffAndTakesTheTuningsStyle) {
  GameObject* runner = Figure({0.0f, 0.0f, 0.0f});
  engine::TextLabel* label = Label();
  // No frame has run yet, so the style must be there once Attach returns.
  EXPECT_GT(label->badge.plate.a, 0.0f);
  EXPECT_GT(label->badge.minHeight, 0.0f);
  runner->transform().SetPosition({4.0f, 0.0f, 7.0f});
  Frames(1);
  EXPECT_NEAR(label->transform().position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(label->transform().position().z, 7.0f, 1e-4f);
}

TEST_F(CountBadgeTest, ALargeCrowdIsSampledButItsFrontStaysNearTheTrueFront) {
  // 50 columns by 100 rows, 0.3 apart, so the last row is at z = 29.7.
  for (int i = 0; i < 5000; ++i) Figure({static_cast<float>(i % 50) * 0.3f, 0.0f, static_cast<float>(i / 50) * 0.3f});
  const std::optional<glm::vec3> anchor = CountBadge::TopFront(crowd->transform());
  ASSERT_TRUE(anchor);
  // Sampling may miss the last rows, but the front found must be row 96 (z = 28.8) or further.
  EXPECT_GT(anchor->z, 99.0f * 0.3f - 1.0f);
  EXPECT_NEAR(anchor->x, 49.0f * 0.3f * 0.5f, 0.5f);
}
