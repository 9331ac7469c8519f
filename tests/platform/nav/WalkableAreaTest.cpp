#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/WalkableArea.h"

using engine::WalkableArea;

namespace {
// Distance from p to the polyline, by checking every segment.
float DistanceToLine(const std::vector<glm::vec3>& line, glm::vec2 p) {
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a(line[i].x, line[i].z), b(line[i + 1].x, line[i + 1].z);
    const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + (b - a) * t)));
  }
  return best;
}

// A curved track: a half circle of radius 20 around the origin, sampled every few degrees.
std::vector<glm::vec3> Arc() {
  std::vector<glm::vec3> line;
  for (int degrees = 0; degrees <= 180; degrees += 6) {
    const float a = glm::radians(static_cast<float>(degrees));
    line.emplace_back(20.0f * std::cos(a), 0.0f, 20.0f * std::sin(a));
  }
  return line;
}
}  // namespace

TEST(NavWalkableArea, RectangleKeepsTheWholeDiscInside) {
  const WalkableArea area = WalkableArea::Rectangle({-6.0f, 0.0f}, {6.0f, 100.0f});
  int hint = -1;
  struct Case {
    glm::vec2 in, out;
  };
  for (const Case& c : {Case{{0.0f, 50.0f}, {0.0f, 50.0f}},      // inside: untouched
                        Case{{9.0f, 50.0f}, {5.85f, 50.0f}},     // beyond the right edge
                        Case{{-7.0f, -3.0f}, {-5.85f, 0.15f}},   // beyond a corner
                        Case{{5.9f, 10.0f}, {5.85f, 10.0f}}}) {  // centre inside, disc across the edge
    const glm::vec2 got = area.Clamp(c.in, 0.15f, hint);
    EXPECT_NEAR(got.x, c.out.x, 1e-5f);
    EXPECT_NEAR(got.y, c.out.y, 1e-5f);
  }
  // A disc wider than a narrow box stays on the box's middle line.
  const WalkableArea lane = WalkableArea::Rectangle({0.0f, 0.0f}, {0.2f, 10.0f});
  EXPECT_NEAR(lane.Clamp({3.0f, 5.0f}, 0.5f, hint).x, 0.1f, 1e-6f);
}

TEST(NavWalkableArea, RibbonClampsToHalfWidthLessRadiusFromTheCentreLine) {
  const auto line = Arc();
  const WalkableArea area = WalkableArea::Ribbon(line, 2.0f);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
  for (int i = 0; i < 500; ++i) {
    const glm::vec2 p(coordinate(random), coordinate(random));
    int hint = -1;
    const glm::vec2 got = area.Clamp(p, 0.3f, hint);
    const float before = DistanceToLine(line, p);
    if (before <= 1.7f) {
      EXPECT_EQ(got, p) << "a point already inside moved";
    } else {
      EXPECT_NEAR(DistanceToLine(line, got), 1.7f, 1e-3f) << "from (" << p.x << ", " << p.y << ")";
    }
  }
}

// An agent keeps its hint from step to step; walking from the hint must find the same nearest
// segment as a search of the whole line, along the curve and back, inside and outside it.
TEST(NavWalkableArea, RibbonHintGivesTheSameAnswerAsAFullSearch) {
  const auto line = Arc();
  const WalkableArea area = WalkableArea::Ribbon(line, 1.0f);
  int hint = -1;
  auto check = [&](glm::vec2 p) {
    int fresh = -1;
    const glm::vec2 full = area.Clamp(p, 0.1f, fresh);
    const glm::vec2 hinted = area.Clamp(p, 0.1f, hint);
    EXPECT_NEAR(hinted.x, full.x, 1e-4f);
    EXPECT_NEAR(hinted.y, full.y, 1e-4f);
  };
  for (int step = 0; step <= 720; ++step) {  // out along the arc 3 units outside, back inside
    const float degrees = step <= 360 ? 0.5f * step : 0.5f * (720 - step);
    const float radius = step <= 360 ? 23.0f : 19.5f;
    const float a = glm::radians(degrees);
    check({radius * std::cos(a), radius * std::sin(a)});
  }
  for (int step = 0; step <= 40; ++step) check({20.0f + 0.2f * step, -0.25f * step});  // past the start cap
}

TEST(NavWalkableArea, CustomFunctionIsUsedAndANonFiniteAnswerIgnored) {
  const WalkableArea disc = WalkableArea::Custom([](glm::vec2 p, float radius) {
    const float limit = 5.0f - radius;
    const float length = glm::length(p);
    return length <= limit ? p : p * (limit / length);
  });
  int hint = -1;
  EXPECT_NEAR(glm::length(disc.Clamp({10.0f, 0.0f}, 1.0f, hint)), 4.0f, 1e-5f);
  const WalkableArea broken = WalkableArea::Custom([](glm::vec2, float) { return glm::vec2(NAN, 0.0f); });
  EXPECT_EQ(broken.Clamp({3.0f, 4.0f}, 0.1f, hint), glm::vec2(3.0f, 4.0f));
}

// Clamping a whole array gives, point by point, what Clamp gives (hint -1 for ribbons), for
// every kind; a function that clamps many points in one call gets every point with its own
// radius, across the portions it is called in, and its non-finite answers are ignored.
TEST(NavWalkableArea, ClampingAllPointsAtOnceMatchesClampingEachPoint) {
  auto disc = [](glm::vec2 p, float radius) {
    const float limit = 5.0f - radius;
    const float length = glm::length(p);
    return length <= limit ? p : p * (limit / length);
  };
  // Refuses (NaN) every point whose radius is exactly 0.25.
  auto discOrNothing = [&](glm::vec2 p, float radius) { return radius == 0.25f ? glm::vec2(NAN, 0.0f) : disc(p, radius); };
  struct Case {
    const char* name;
    WalkableArea area;
  };
  const Case cases[] = {
      {"everywhere", WalkableArea::Everywhere()},
      {"rectangle", WalkableArea::Rectangle({-3.0f, -2.0f}, {3.0f, 4.0f})},
      {"ribbon", WalkableArea::Ribbon(Arc(), 2.0f)},
      {"one point a call", WalkableArea::Custom(discOrNothing)},
      {"many points a call", WalkableArea::CustomMany([&](std::span<const glm::vec2> points, std::span<const float> radius,
                                                          std::span<glm::vec2> clamped) {
         ASSERT_EQ(points.size(), radius.size());
         ASSERT_EQ(points.size(), clamped.size());
         for (size_t i = 0; i < points.size(); ++i) clamped[i] = discOrNothing(points[i], radius[i]);
       })},
  };
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
  const int count = 700;  // more than one portion of a many-points function
  std::vector<glm::vec2> points(count);
  std::vector<float> radius(count);
  for (int i = 0; i < count; ++i) {
    points[i] = {coordinate(random), coordinate(random)};
    radius[i] = i % 7 == 3 ? 0.25f : 0.1f + 0.001f * static_cast<float>(i);
  }
  for (const Case& c : cases) {
    ASSERT_TRUE(c.area.valid()) << c.name;
    std::vector<glm::vec2> all = points;
    c.area.ClampAll(all, radius);
    int moved = 0;
    for (int i = 0; i < count; ++i) {
      int hint = -1;
      const glm::vec2 one = c.area.Clamp(points[i], radius[i], hint);
      ASSERT_EQ(all[i], one) << c.name << ", point " << i;
      if (radius[i] == 0.25f && c.area.kind() == WalkableArea::Kind::Custom) {
        EXPECT_EQ(one, points[i]) << c.name << ": a non-finite answer was taken";
      }
      moved += one != points[i] ? 1 : 0;
    }
    if (c.area.kind() != WalkableArea::Kind::Everywhere) {
      EXPECT_GT(moved, count / 2) << c.name;
    }
  }
}

TEST(NavWalkableArea, BadShapesAreInvalidWithAnErrorLine) {
  struct Case {
    const char* what;
    WalkableArea (*make)();
  };
  const Case cases[] = {
      {"min above max",
       [] {
         return WalkableArea::Rectangle({1.0f, 0.0f}, {0.0f, 1.0f});
       }},
      {"nan corner",
       [] {
         return WalkableArea::Rectangle({NAN, 0.0f}, {1.0f, 1.0f});
       }},
      {"one point", [] { return WalkableArea::Ribbon({glm::vec3(0.0f)}, 1.0f); }},
      {"zero half width",
       [] {
         return WalkableArea::Ribbon({glm::vec3(0.0f), glm::vec3(0, 0, 1)}, 0.0f);
       }},
      {"nan point",
       [] {
         return WalkableArea::Ribbon({glm::vec3(0.0f), glm::vec3(NAN, 0, 1)}, 1.0f);
       }},
      {"no function", [] { return WalkableArea::Custom(nullptr); }},
      {"no function for many points", [] { return WalkableArea::CustomMany(nullptr); }},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_FALSE(c.make().valid()) << c.what;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WalkableArea")) << c.what;
  }
  EXPECT_TRUE(WalkableArea::Rectangle({0.0f, 0.0f}, {0.0f, 0.0f}).valid());
}
