/*
 * Checks how a camera maps between world, viewport and screen coordinates, through both its
 * conversion methods and its matrices. The parameterized tests run once with a perspective and
 * once with an orthographic camera, both in the same tilted pose. They build world points from the
 * camera's own axes, project them, and compare the result with positions worked out separately or
 * converted back. The remaining tests cover what belongs to one lens, the default pose, and
 * setters that must refuse bad values and leave the camera as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>

#include "platform/camera/CameraProjection.h"
#include "platform/core/Log.h"

using engine::CameraProjection;
using engine::LogCapture;
using engine::LogLevel;
using engine::ProjectionMode;

namespace {

// A portrait screen with an aspect of 0.5625. Unequal sides make a mix-up of width and height show
// in the results.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Compares by the length of the difference, so one tolerance covers the three components together.
// A NaN in the actual value fails too, because no comparison with NaN is true.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& where = "") {
  EXPECT_LE(glm::length(actual - expected), tolerance)
      << where << " actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A camera placed and turned off the axes, so that no test passes by accident of an identity
// pose: above and behind the crowd, pitched down 30 degrees and yawed 20.
glm::quat TiltedRotation() {
  // The right-hand factor acts first: the camera is pitched about x, then the pitched camera is
  // yawed about the world's y axis. Swapping the factors would give a different pose with some
  // roll in it.
  return glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
}

CameraProjection TiltedPerspective() {
  CameraProjection camera = CameraProjection::Perspective(60.0f, 0.3f, 500.0f, kWidth, kHeight);
  camera.SetPosition({2.0f, 12.0f, -15.0f});
  camera.SetRotation(TiltedRotation());
  return camera;
}

CameraProjection TiltedOrthographic() {
  // The size of 5 is half the visible height in world units. Pose, clip planes and screen match
  // the perspective camera, so one set of expectations can serve both.
  CameraProjection camera = CameraProjection::Orthographic(5.0f, 0.3f, 500.0f, kWidth, kHeight);
  camera.SetPosition({2.0f, 12.0f, -15.0f});
  camera.SetRotation(TiltedRotation());
  return camera;
}

// The world point at camera-local offset (x right, y up, z forward).
glm::vec3 InFront(const CameraProjection& camera, float x, float y, float z) {
  // Built from the pose alone, without the projection code, so the points it gives can serve as
  // independent input for the conversions under test.
  return camera.Position() + camera.Right() * x + camera.Up() * y + camera.Forward() * z;
}

// Runs its tests once for each projection mode. Stderr logging is a global switch, so it is turned
// off before each test and back on after it, lest the silence carry over to other tests.
class CameraProjectionTest : public testing::TestWithParam<ProjectionMode> {
 protected:
  void SetUp() override { engine::Debug::SetStderrEnabled(false); }
  void TearDown() override { engine::Debug::SetStderrEnabled(true); }
  CameraProjection Camera() const {
    return GetParam() == ProjectionMode::Perspective ? TiltedPerspective() : TiltedOrthographic();
  }
};

// Supplies the last part of each test's name. GoogleTest needs these to be unique within the suite
// and made of letters, digits or underscores.
std::string ModeName(const testing::TestParamInfo<ProjectionMode>& info) {
  return info.param == ProjectionMode::Perspective ? "Perspective" : "Orthographic";
}

}  // namespace

TEST(CameraProjection, IdentityPoseLooksAlongPlusZWithPlusXOnTheRight) {
  // No screen size is set here, so the expectations below also hold the default screen to 1080 by
  // 1920.
  CameraProjection camera;
  ExpectNear(camera.Forward(), {0, 0, 1}, 1e-6f);
  const glm::vec3 right = camera.WorldToScreenPoint({1, 0, 10});
  const glm::vec3 up = camera.WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, kWidth / 2.0f);
  EXPECT_NEAR(right.y, kHeight / 2.0f, 1e-3f);
  EXPECT_GT(up.y, kHeight / 2.0f);
  // Turning 90 degrees about +y looks along +x, as the track's followers turn.
  camera.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  ExpectNear(camera.Forward(), {1, 0, 0}, 1e-6f);
  ExpectNear(camera.WorldToScreenPoint({10, 0, 0}), {kWidth / 2.0f, kHeight / 2.0f, 10.0f}, 1e-3f);
}

TEST_P(CameraProjectionTest, PointOnTheAxisLandsAtTheScreenCentreAtItsDepth) {
  const CameraProjection camera = Camera();
  // The depths run from just beyond the near plane at 0.3 to halfway to the far plane at 500. The
  // z of a screen point is the distance along the view axis in world units, not a normalized
  // depth.
  for (float depth : {0.5f, 10.0f, 250.0f})
    ExpectNear(camera.WorldToScreenPoint(InFront(camera, 0, 0, depth)),
               {kWidth / 2.0f, kHeight / 2.0f, depth}, 0.01f);
}

TEST_P(CameraProjectionTest, EdgesOfTheViewMapToTheScreenCorners) {
  const CameraProjection camera = Camera();
  const float depth = 40.0f;
  // Half the visible height at that depth, worked out from the lens directly.
  const float halfHeight = camera.IsOrthographic() ? 5.0f : depth * std::tan(glm::radians(30.0f));
  // In perspective, 40 * tan(30) gives a half height of about 23.09 and a half width of about
  // 12.99. The orthographic view has 5 and 2.8125 at every depth.
  const float halfWidth = halfHeight * kWidth / kHeight;
  struct Corner {
    float sx, sy;
    glm::vec3 screen;
  };
  // Screen y grows upwards: the lower left corner of the view is (0, 0) and the upper right is
  // (1080, 1920).
  const Corner corners[] = {{-1, -1, {0, 0, depth}},
                            {1, -1, {kWidth, 0, depth}},
                            {-1, 1, {0, kHeight, depth}},
                            {1, 1, {kWidth, kHeight, depth}}};
  for (const Corner& c : corners) {
    const glm::vec3 world = InFront(camera, c.sx * halfWidth, c.sy * halfHeight, depth);
    ExpectNear(camera.WorldToScreenPoint(world), c.screen, 0.05f);
    // Dividing by (width, height, 1) scales x and y to 0..1 and leaves the depth untouched, since
    // viewport points carry the same depth as screen points.
    ExpectNear(camera.WorldToViewportPoint(world), c.screen / glm::vec3(kWidth, kHeight, 1), 1e-4f);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), world, 1e-3f);
  }
}

TEST_P(CameraProjectionTest, ConversionsRoundTrip) {
  const CameraProjection camera = Camera();
  // The points must lie in front of the tilted camera, which the check on screen.z confirms.
  for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, -1, 20), glm::vec3(-7, 4, 60)}) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0.0f);
    ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
    ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 1e-3f);
  }
  for (const glm::vec3 screen : {glm::vec3(0, 0, 1), glm::vec3(540, 960, 30), glm::vec3(1000, 77, 8)}) {
    ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 0.01f);
    ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen)), screen, 1e-4f);
  }
  // A fixed value, because a round trip alone would also pass if both directions shared the same
  // mistake: 0.25 * 1080 = 270 and 0.75 * 1920 = 1440.
  ExpectNear(camera.ViewportToScreenPoint({0.25f, 0.75f, 3.0f}), {270, 1440, 3}, 1e-3f);
}

// The renderer draws with the matrices; the game projects with the conversions. They must agree.
TEST_P(CameraProjectionTest, MatricesAgreeWithTheConversions) {
  const CameraProjection camera = Camera();
  const glm::mat4 viewProjection = camera.ViewProjectionMatrix();
  for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, -1, 20), glm::vec3(-7, 4, 60)}) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // The perspective divide. Under an orthographic projection w is 1 and the division changes
    // nothing, so the same code serves both modes.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    // Normalized device coordinates run from -1 to 1 and viewport coordinates from 0 to 1, hence
    // half plus a half.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
    // View space looks down -z, so depth in front is -z there.
    EXPECT_NEAR(-(camera.ViewMatrix() * glm::vec4(world, 1.0f)).z, viewport.z, 1e-3f);
  }
  // The clip planes bound GL's depth range.
  const glm::vec4 nearClip = viewProjection * glm::vec4(InFront(camera, 0, 0, 0.3f), 1.0f);
  const glm::vec4 farClip = viewProjection * glm::vec4(InFront(camera, 0, 0, 500.0f), 1.0f);
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-3f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f);
}

TEST_P(CameraProjectionTest, RaysThroughAScreenPointPassThroughWhatIsSeenThere) {
  const CameraProjection camera = Camera();
  const engine::Ray centre = camera.ScreenPointToRay({kWidth / 2.0f, kHeight / 2.0f, 0});
  ExpectNear(centre.direction, camera.Forward(), 1e-5f);
  // Rays start on the near plane, not at the camera's position, so here the origin is 0.3 ahead of
  // the camera.
  ExpectNear(centre.origin, InFront(camera, 0, 0, camera.NearClip()), 1e-4f);
  for (const glm::vec3 world : {glm::vec3(3, -1, 20), glm::vec3(-7, 4, 60)}) {
    const engine::Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(world));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // With a unit direction, the dot product is the distance along the ray to the point nearest to
    // world. That nearest point coincides with world only if the ray really passes through it.
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_GT(along, 0.0f);
    ExpectNear(ray.GetPoint(along), world, 2e-3f);
    // Orthographic rays are parallel, so their direction does not depend on the screen point; just
    // the origin moves.
    if (camera.IsOrthographic()) ExpectNear(ray.direction, camera.Forward(), 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraProjectionTest,
                         testing::Values(ProjectionMode::Perspective, ProjectionMode::Orthographic),
                         ModeName);

TEST(CameraProjection, PointsBehindAPerspectiveCameraHaveNegativeDepth) {
  const CameraProjection camera = TiltedPerspective();
  // The offset is right and up, but dividing by a depth of -10 flips both signs, so the point
  // lands left of and below the centre.
  const glm::vec3 behind = camera.WorldToScreenPoint(InFront(camera, 1, 1, -10));
  EXPECT_NEAR(behind.z, -10.0f, 1e-3f);
  // Mirrored through the centre, as every pinhole projection does.
  EXPECT_LT(behind.x, kWidth / 2.0f);
  EXPECT_LT(behind.y, kHeight / 2.0f);
  // A point in the camera's own plane stays finite.
  const glm::vec3 beside = camera.WorldToScreenPoint(InFront(camera, 1, 0, 0));
  EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST(CameraProjection, FieldOfViewChangesWidenTheView) {
  CameraProjection camera = TiltedPerspective();
  // With 60 degrees the point lies at 5 / (20 * tan(30) * 0.5625), about 0.77 of the way from the
  // centre to the right edge, near x = 956. With 90 degrees it is at about 0.44, near x = 780.
  const glm::vec3 world = InFront(camera, 5, 0, 20);
  const float narrow = camera.WorldToScreenPoint(world).x;
  ASSERT_TRUE(camera.SetFieldOfView(90.0f));
  const float wide = camera.WorldToScreenPoint(world).x;
  EXPECT_LT(wide, narrow);  // a wider lens shows the same point nearer the centre
  EXPECT_GT(wide, kWidth / 2.0f);
}

TEST(CameraProjection, HorizontalFieldOfViewFollowsTheAspectRatio) {
  // Keeping a 90 degree horizontal view needs about 121.3 degrees vertically on a portrait
  // 1080 x 1920 screen and about 58.7 on a landscape one.
  CameraProjection portrait = CameraProjection::Perspective(121.28f, 0.3f, 100.0f, 1080, 1920);
  // The tangent of half the horizontal angle is that of half the vertical angle times the aspect:
  // tan(60.64) is about 1.778, and times 0.5625 that is 1, the tangent of 45 degrees.
  EXPECT_NEAR(portrait.HorizontalFieldOfView(), 90.0f, 0.02f);
  CameraProjection landscape = CameraProjection::Perspective(58.72f, 0.3f, 100.0f, 1920, 1080);
  EXPECT_NEAR(landscape.HorizontalFieldOfView(), 90.0f, 0.02f);
  EXPECT_NEAR(landscape.Aspect(), 1920.0f / 1080.0f, 1e-6f);
}

TEST(CameraProjection, OrthographicViewSpansTwiceItsSizeVertically) {
  // A sprite 2 * size high and 2 * size * W / H wide fills the view exactly.
  const CameraProjection camera = CameraProjection::Orthographic(5.0f, 0.3f, 100.0f, 1080, 1920);
  const float halfWidth = 5.0f * 1080.0f / 1920.0f;
  // The two corners are taken at depths 50 and 2 to show that distance does not shrink anything in
  // this mode.
  ExpectNear(camera.WorldToScreenPoint({halfWidth, 5.0f, 50.0f}), {1080, 1920, 50}, 0.01f);
  ExpectNear(camera.WorldToScreenPoint({-halfWidth, -5.0f, 2.0f}), {0, 0, 2}, 0.01f);
}

TEST(CameraProjection, RejectedSettingsLogAnErrorAndKeepThePreviousValue) {
  engine::Debug::SetStderrEnabled(false);
  // The tilted camera has a position and rotation away from the identity pose, so a setter that
  // reset them instead of keeping them would be noticed.
  CameraProjection camera = TiltedPerspective();
  const CameraProjection before = camera;
  LogCapture log;
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Both ends of the range are refused. NaN needs a case of its own, because it makes every
  // ordered comparison false and can slip past a plain range check.
  EXPECT_FALSE(camera.SetFieldOfView(0.0f));
  EXPECT_FALSE(camera.SetFieldOfView(180.0f));
  EXPECT_FALSE(camera.SetFieldOfView(kNaN));
  EXPECT_FALSE(camera.SetOrthographicSize(0.0f));
  EXPECT_FALSE(camera.SetOrthographicSize(-2.0f));
  EXPECT_FALSE(camera.SetClipPlanes(0.0f, 10.0f));
  EXPECT_FALSE(camera.SetClipPlanes(5.0f, 5.0f));
  EXPECT_FALSE(camera.SetClipPlanes(1.0f, std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(camera.SetScreenSize(0, 1920));
  EXPECT_FALSE(camera.SetScreenSize(1080, -1));
  EXPECT_FALSE(camera.SetPosition({kNaN, 0, 0}));
  EXPECT_FALSE(camera.SetRotation(glm::quat(0, 0, 0, 0)));
  EXPECT_FALSE(camera.SetRotation(glm::quat(kNaN, 0, 0, 0)));
  engine::Debug::SetStderrEnabled(true);
  // One message for each of the 13 refused calls above, so adding or removing a call means
  // changing this number.
  EXPECT_EQ(log.Count("CameraProjection:"), 13);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "field of view 180.000000 is not between 0 and 180"));
  // Compared exactly, without a tolerance, because a refused value must leave the stored one
  // untouched.
  EXPECT_EQ(camera.FieldOfView(), before.FieldOfView());
  EXPECT_EQ(camera.OrthographicSize(), before.OrthographicSize());
  EXPECT_EQ(camera.NearClip(), before.NearClip());
  EXPECT_EQ(camera.FarClip(), before.FarClip());
  EXPECT_EQ(camera.ScreenWidth(), kWidth);
  EXPECT_EQ(camera.ScreenHeight(), kHeight);
  EXPECT_EQ(camera.Position(), before.Position());
  EXPECT_EQ(camera.Rotation(), before.Rotation());
}

TEST(CameraProjection, RotationIsNormalised) {
  CameraProjection camera;
  // A multiple of the identity with length 2: accepted and scaled to unit length, unlike the zero
  // quaternion, which has no direction to keep.
  ASSERT_TRUE(camera.SetRotation(glm::quat(2.0f, 0.0f, 0.0f, 0.0f) * 1.0f));
  EXPECT_NEAR(glm::length(camera.Rotation()), 1.0f, 1e-6f);
  ASSERT_TRUE(camera.SetRotation(TiltedRotation() * 3.0f));
  // Scaling a quaternion by 3 must not alter the rotation it stands for, so the forward axis has
  // to match that of the unscaled one.
  ExpectNear(camera.Forward(), TiltedRotation() * glm::vec3(0, 0, 1), 1e-5f);
}
