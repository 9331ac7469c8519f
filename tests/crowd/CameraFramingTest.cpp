// The framing rules put what they frame inside the picture, with room, at every aspect from a
// tall phone held upright to a wide screen.
#include <gtest/gtest.h>

#include <vector>

#include "crowd/CameraFraming.h"
#include "flow/content/Tuning.h"
#include "platform/camera/CameraProjection.h"
#include "platform/scene/Transform.h"

namespace {

struct Aspect {
  const char* name;
  int width, height;
};
const Aspect kAspects[] = {{"9x21", 900, 2100}, {"9x16", 1080, 1920}, {"16x9", 1920, 1080}, {"21x9", 2100, 900}};
constexpr float kFov = 60.0f;
constexpr float kEdge = 0.05f;  // of the picture, kept free at every side
constexpr float kHudStrip = 0.18f;  // of the picture's height along its top: the level label and progress bar

engine::CameraProjection Seen(const CameraPose& pose, const Aspect& aspect) {
  engine::CameraProjection camera = engine::CameraProjection::Perspective(kFov, 0.3f, 1000.0f, aspect.width, aspect.height);
  camera.SetPosition(pose.position);
  camera.SetRotation(engine::Transform::EulerToQuat(pose.eulerAngles));
  return camera;
}

void ExpectInside(const engine::CameraProjection& camera, const glm::vec3& point, const std::string& what) {
  const glm::vec3 v = camera.WorldToViewportPoint(point);
  EXPECT_GT(v.z, 0.0f) << what << " is behind the camera";
  EXPECT_GE(v.x, kEdge) << what;
  EXPECT_LE(v.x, 1.0f - kEdge) << what;
  EXPECT_GE(v.y, kEdge) << what;
  EXPECT_LE(v.y, 1.0f - kHudStrip) << what << " reaches under the HUD's top strip";
}

Lens LensOf(const Aspect& aspect) { return {kFov, static_cast<float>(aspect.width) / static_cast<float>(aspect.height)}; }

// The views the game flies to, with the shipped camera tuning.
Framing FightFraming() {
  const Tuning::Camera& camera = Tuning::Get().camera;
  return {camera.fightMargin, camera.fightPitch, camera.fill};
}
Framing EndFraming() {
  const Tuning::Camera& camera = Tuning::Get().camera;
  return {camera.endMargin, camera.endPitch, camera.fill};
}

}  // namespace

TEST(CameraFraming, TheFightFromTheSideShowsBothEndsWholeAtEveryAspect) {
  struct Fight {
    glm::vec3 giant, boss;
    float height;
  };
  // Straight ahead, on a track curving away, close together and far apart; a small giant and a full-grown one.
  const Fight fights[] = {{{0, 0, 100}, {0, 0, 106}, 7.7f},
                          {{3, 0, 200}, {-2, 0, 207}, 7.7f},
                          {{-5, 0, 50}, {-4, 0, 52}, 2.0f},
                          {{0, 0, 10}, {0, 0, 25}, 5.0f}};
  for (const Aspect& aspect : kAspects)
    for (const Fight& fight : fights) {
      const CameraPose pose = FrameFromSide(fight.giant, fight.boss, fight.height, FightFraming(), LensOf(aspect));
      const engine::CameraProjection camera = Seen(pose, aspect);
      for (const glm::vec3& foot : {fight.giant, fight.boss}) {
        ExpectInside(camera, foot, std::string(aspect.name) + " foot");
        ExpectInside(camera, foot + glm::vec3(0, fight.height, 0), std::string(aspect.name) + " head");
      }
    }
}

TEST(CameraFraming, AFigureIsShownWholeFromTheDirectionAsked) {
  for (const Aspect& aspect : kAspects) {
    const glm::vec3 giant(2, 0, 80);
    const CameraPose pose = FrameFigure(giant, {0, 0, -1}, 7.7f, EndFraming(), LensOf(aspect));
    EXPECT_GT(pose.position.z, giant.z) << "looking back along -z, the camera stands ahead of the figure";
    const engine::CameraProjection camera = Seen(pose, aspect);
    ExpectInside(camera, giant, aspect.name);
    ExpectInside(camera, giant + glm::vec3(0, 7.7f, 0), aspect.name);
  }
}

TEST(CameraFraming, TheTrailingCameraPullsBackOnlyForAWideCrowd) {
  const Lens portrait{kFov, 1080.0f / 1920.0f};
  const float fill = Tuning::Get().camera.fill;
  EXPECT_EQ(PullBackFor(0.8f, 14.9f, fill, portrait), 1.0f);
  const float wide = PullBackFor(8.0f, 14.9f, fill, portrait);
  EXPECT_GT(wide, 1.5f);
  EXPECT_GT(wide, PullBackFor(8.0f, 14.9f, fill, {kFov, 1920.0f / 1080.0f})) << "a wide screen needs less";
  EXPECT_GT(PullBackFor(8.0f, 14.9f, fill * 0.5f, portrait), wide) << "a smaller share of the picture needs more";
}
