// The level camera: trailing the crowd, then scripted flights that end the trailing.
#include <glm/geometric.hpp>

#include "CrowdFixture.h"
#include "platform/graphics/Camera.h"

namespace crowd_test {
namespace {

class CameraTest : public CrowdTest {
 protected:
  // Build comes first because the camera is looked up in the world it creates. The assertion here
  // keeps a test body from running with a null `follow`.
  void SetUp() override {
    Build();
    follow = world.FindObjectOfType<CameraFollow>();
    ASSERT_NE(follow, nullptr);
  }
  // This is the transform that moves; the lens is a separate engine::Camera component on the same
  // object.
  engine::Transform& Camera() { return follow->transform(); }
  CameraFollow* follow = nullptr;
};

TEST_F(CameraTest, StartsAtTheOffsetWithTheLevelsLens) {
  const glm::vec3 expected = Crowd().transform().position() + level_->crowd.camera.offset;
  EXPECT_LT(glm::distance(Camera().position(), expected), 1e-4f);
  EXPECT_NEAR(Camera().eulerAngles().x, level_->crowd.camera.angles.x, 1e-3f);
  const engine::Camera* lens = follow->gameObject().GetComponent<engine::Camera>();
  ASSERT_NE(lens, nullptr);
  EXPECT_EQ(lens->fieldOfView, level_->crowd.camera.fieldOfView);
  EXPECT_EQ(engine::Camera::main(), lens);
}

TEST_F(CameraTest, TrailsTheCrowdInDepthOnly) {
  const glm::vec3 start = Camera().position();
  Run();
  Seconds(2.0f);
  const glm::vec3 now = Camera().position();
  EXPECT_EQ(now.x, start.x);
  EXPECT_EQ(now.y, start.y);
  const float wanted = Crowd().transform().position().z + follow->offset.z;
  EXPECT_GT(now.z, start.z + 10.0f);
  // The camera closes only a share of the gap each frame, so it stays behind a running crowd: the
  // gap remains above 0 but bounded.
  EXPECT_LT(wanted - now.z, 2.0f) << "closes speed * dt of the gap each frame";
  EXPECT_GT(wanted - now.z, 0.0f);
}

TEST_F(CameraTest, AfterAFlightTheCameraStaysWhereItEndedAndRunsItsActionOnce) {
  Run();
  Seconds(0.5f);
  int done = 0;
  const glm::vec3 goal{3.0f, 9.0f, 30.0f};
  const glm::vec3 startAngles = Camera().eulerAngles();
  CameraFollow::MoveToCamera(goal, {20.0f, 270.0f, 0.0f}, 0.5f, Camera(), [&] { ++done; });
  // Starting a flight clears this shared action at once, which ends the trailing before the camera
  // has moved.
  EXPECT_EQ(CameraFollow::actionUpdateCamera, nullptr);
  Seconds(0.4f);
  EXPECT_LT(glm::distance(Camera().eulerAngles(), startAngles), 1e-3f) << "the turn waits for its delay";
  // Makes 3.1 s in total, enough for both the move and the delayed turn to finish.
  Seconds(2.7f);
  EXPECT_EQ(done, 1);
  EXPECT_LT(glm::distance(Camera().position(), goal), 1e-4f);
  EXPECT_NEAR(Camera().eulerAngles().x, 20.0f, 1e-2f);
  EXPECT_NEAR(Camera().eulerAngles().y, 270.0f, 1e-2f);

  Seconds(2.0f);  // the crowd runs on
  // Trailing would have carried the camera along in depth by now.
  EXPECT_LT(glm::distance(Camera().position(), goal), 1e-4f);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace crowd_test
