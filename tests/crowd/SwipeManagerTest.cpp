// The play area: the first drag starts the level; quick swipes raise the swipe events.
#include "CrowdFixture.h"
#include "crowd/SwipeManager.h"
#include "platform/ui/UiBuilder.h"

namespace crowd_test {
namespace {

struct SwipeCase {
  const char* name;
  glm::vec2 travel;  // pixels from press to release
  int frames;        // at 60 per second
  int right, left, up, down;
};
void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.name; }

class SwipeTest : public CrowdTest, public ::testing::WithParamInterface<SwipeCase> {
 protected:
  void SetUp() override {
    Build();
    swipe = world.FindObjectOfType<SwipeManager>();
    ASSERT_NE(swipe, nullptr);
    swipe->OnSwipeRight.Add([this] { ++right; });
    swipe->OnSwipeLeft.Add([this] { ++left; });
    swipe->OnSwipeUp.Add([this] { ++up; });
    swipe->OnSwipeDown.Add([this] { ++down; });
  }
  // Press, wait, release after `frames` frames in all.
  void Swipe(glm::vec2 travel, int frames) {
    Press(Centre());
    Frames(frames - 1);
    Release(Centre() + travel);
  }

  SwipeManager* swipe = nullptr;
  int right = 0, left = 0, up = 0, down = 0;
};

TEST_P(SwipeTest, OnlyAQuickLongSwipeRaisesItsDirection) {
  const SwipeCase& c = GetParam();
  engine::LogCapture log;
  Swipe(c.travel, c.frames);
  EXPECT_EQ(right, c.right);
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(up, c.up);
  EXPECT_EQ(down, c.down);
  EXPECT_EQ(log.Count("right"), c.right);
  EXPECT_EQ(swipe->actionUpdate, nullptr) << "the release removes the tracker";
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, SwipeTest,
    ::testing::Values(SwipeCase{"short", {40, 0}, 6, 0, 0, 0, 0}, SwipeCase{"right", {60, 0}, 12, 1, 0, 0, 0},
                      SwipeCase{"slow", {60, 0}, 30, 0, 0, 0, 0}, SwipeCase{"left", {-60, 0}, 12, 0, 1, 0, 0},
                      SwipeCase{"up", {0, 70}, 12, 0, 0, 1, 0}, SwipeCase{"downRight", {55, -80}, 12, 1, 0, 0, 1},
                      SwipeCase{"justInTime", {60, 0}, 17, 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A real swipe also drags (the release moves the pointer), which starts the level on its own;
// the swipe's listener is checked by raising the event itself.
TEST_F(SwipeTest, ATapStartsNothingButASwipeSidewaysStartsTheLevel) {
  ASSERT_FALSE(GameMananger::isAvailGame());
  Press(Centre());
  Release(Centre());
  EXPECT_FALSE(GameMananger::isAvailGame()) << "a tap starts nothing";
  swipe->OnSwipeRight.Raise();
  EXPECT_TRUE(GameMananger::isAvailGame());
  EXPECT_TRUE(Crowd().txtAmount->transform().parent()->gameObject().activeSelf()) << "StartGame shows the label";
}

TEST_F(SwipeTest, ADragAfterTheLevelEndedRevivesNothing) {
  Press(Centre());
  Frames(20);
  EXPECT_FALSE(GameMananger::isAvailGame());
  MoveTo(Centre() + glm::vec2(15, 0));
  EXPECT_TRUE(GameMananger::isAvailGame());
  EXPECT_TRUE(Player::Ins->isPress);
  GameMananger::isOverGame = true;  // ended, yet the finger is still on the play area
  MoveTo(Centre() + glm::vec2(30, 0));
  EXPECT_FALSE(GameMananger::isAvailGame()) << "only the end screen's answer starts a new run";
}

TEST_F(SwipeTest, APressOnAHudControlAboveThePlayAreaNeitherDragsNorSwipes) {
  engine::GameObject* hud = engine::UiBuilder::Canvas("HUD", 0, {1080, 1920}, 0.0f);
  engine::GameObject* panel = engine::UiBuilder::Object("Panel", &hud->transform(), {1080, 1920});
  panel->AddComponent<engine::UiImage>();
  Swipe({80, 0}, 10);
  EXPECT_EQ(right, 0);
  EXPECT_FALSE(GameMananger::isAvailGame());
}

}  // namespace
}  // namespace crowd_test
