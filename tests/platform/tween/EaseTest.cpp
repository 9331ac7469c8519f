/*
 * Checks the easing curves and their name lookup. Two parameterised suites test general rules, one
 * over the whole list of eases and one over those that never go back, while the plain tests
 * compare chosen points, symmetry and overshoot with known values. Both suites draw on kAllEases,
 * so an ease added to that list is tested without further work here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

using engine::Ease;
using engine::EaseFromName;
using engine::EaseName;
using engine::Evaluate;
using engine::kAllEases;

namespace {

// Fine enough for the continuity limit below: a step covers 0.001 of the time range.
constexpr int kSteps = 1000;

// The eases whose progress never goes back (Back and Elastic overshoot, Bounce bounces).
std::vector<Ease> MonotonicEases() {
  std::vector<Ease> eases;
  for (Ease ease : kAllEases) {
    const std::string_view name = EaseName(ease);
    // The choice goes by name, so a new ease that overshoots or bounces must carry one of these
    // words or it will fail the monotonic suite.
    if (name.find("Back") == name.npos && name.find("Elastic") == name.npos &&
        name.find("Bounce") == name.npos)
      eases.push_back(ease);
  }
  return eases;
}

// GoogleTest builds test names from this text, so ease names must be unique and hold only letters,
// digits or underscores.
std::string NameOf(const testing::TestParamInfo<Ease>& info) {
  return std::string(EaseName(info.param));
}

class EveryEase : public testing::TestWithParam<Ease> {};
class MonotonicEase : public testing::TestWithParam<Ease> {};

}  // namespace

TEST_P(EveryEase, StartsAtZeroAndEndsAtOneExactly) {
  EXPECT_EQ(Evaluate(GetParam(), 0.0f), 0.0f);
  // Compared exactly, because a tolerance would hide a curve that stops just short of its end.
  EXPECT_EQ(Evaluate(GetParam(), 1.0f), 1.0f);
}

TEST_P(EveryEase, ClampsTimeOutsideTheUnitRangeAndReadsNanAsStart) {
  EXPECT_EQ(Evaluate(GetParam(), -0.5f), 0.0f);
  EXPECT_EQ(Evaluate(GetParam(), 3.0f), 1.0f);
  // NaN compares false with everything, so an ordinary clamp can let it through; the curve has to
  // handle it and give the start value.
  EXPECT_EQ(Evaluate(GetParam(), std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// Each curve is continuous: no two neighbouring samples jump apart (Bounce and Elastic move
// fastest, up to about 14 units per unit of time; InOutCirc turns vertical at the middle).
TEST_P(EveryEase, IsContinuousOnTheWholeRange) {
  float previous = Evaluate(GetParam(), 0.0f);
  for (int i = 1; i <= kSteps; ++i) {
    const float value = Evaluate(GetParam(), static_cast<float>(i) / kSteps);
    ASSERT_TRUE(std::isfinite(value)) << "at step " << i;
    // A slope of 14 moves 0.014 per step. The steepest step is InOutCirc's last before the middle:
    // 0.5 * sqrt(1 - 0.998 * 0.998) is about 0.032, still under the limit.
    ASSERT_LT(std::abs(value - previous), 0.05f) << "at step " << i;
    previous = value;
  }
}

TEST_P(MonotonicEase, NeverDecreasesNorLeavesTheUnitRange) {
  // Starting from 0 makes the comparison with the previous sample guard the lower bound as well.
  float previous = 0.0f;
  for (int i = 1; i <= kSteps; ++i) {
    const float value = Evaluate(GetParam(), static_cast<float>(i) / kSteps);
    ASSERT_GE(value, previous) << "at step " << i;
    ASSERT_LE(value, 1.0f) << "at step " << i;
    previous = value;
  }
}

TEST_P(EveryEase, NameRoundTrips) {
  // The lookup gives an optional, and an empty one compares unequal to any ease, so a name that is
  // not found fails here too.
  EXPECT_EQ(EaseFromName(EaseName(GetParam())), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, testing::ValuesIn(kAllEases), NameOf);
INSTANTIATE_TEST_SUITE_P(Ease, MonotonicEase, testing::ValuesIn(MonotonicEases()), NameOf);

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked from the formulas: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, InOutQuad at 0.25 is 2 * 0.25^2
  // = 0.125, InExpo at 0.5 is 2^(5 - 10) = 1/32, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InExpo, 0.5f, 1.0f / 32.0f},
      {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
      {Ease::OutBounce, 2.0f / 2.75f, 1.0f},  // the second landing
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, InOutCurvesPassThroughTheMiddleAndArePointSymmetric) {
  const Ease symmetric[] = {Ease::InOutSine, Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                            Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,
                            Ease::InOutBounce, Ease::InOutElastic};
  for (Ease ease : symmetric) {
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f) << EaseName(ease);
    // Values at equal distances from the middle add up to 1: InOutQuad gives 0.125 at 0.25 and
    // 0.875 at 0.75.
    for (float t : {0.1f, 0.2f, 0.35f, 0.45f})
      EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1.0f - t), 1.0f, 1e-4f)
          << EaseName(ease) << " at " << t;
  }
}

TEST(Ease, InAndOutFormsMirrorEachOther) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
      {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
      {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},       {Ease::InElastic, Ease::OutElastic},
      {Ease::InBack, Ease::OutBack},       {Ease::InBounce, Ease::OutBounce}};
  // An In curve is its Out curve turned half round: InQuad at 0.3 is 0.09, and OutQuad at 0.7 is
  // 0.91.
  for (const auto& [in, out] : pairs)
    for (float t : {0.05f, 0.3f, 0.5f, 0.8f, 0.95f})
      EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-4f)
          << EaseName(in) << " / " << EaseName(out) << " at " << t;
}

TEST(Ease, BackAndElasticOvershootBounceStaysInside) {
  auto range = [](Ease ease) {
    // Starting from the end values means the result can only widen, so a curve that stays inside
    // gives exactly 0 and 1.
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i <= kSteps; ++i) {
      const float value = Evaluate(ease, static_cast<float>(i) / kSteps);
      low = std::min(low, value);
      high = std::max(high, value);
    }
    return std::pair{low, high};
  };
  // Back dips about 10% below its start (In) or rises 10% above its end (Out).
  EXPECT_NEAR(range(Ease::InBack).first, -0.1f, 0.005f);
  EXPECT_NEAR(range(Ease::OutBack).second, 1.1f, 0.005f);
  EXPECT_LT(range(Ease::InOutBack).first, -0.05f);
  EXPECT_GT(range(Ease::InOutBack).second, 1.05f);
  EXPECT_LT(range(Ease::InElastic).first, -0.01f);
  EXPECT_GT(range(Ease::OutElastic).second, 1.01f);
  EXPECT_LT(range(Ease::InOutElastic).first, -0.01f);
  EXPECT_GT(range(Ease::InOutElastic).second, 1.01f);
  for (Ease bounce : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
    EXPECT_GE(range(bounce).first, 0.0f) << EaseName(bounce);
    // The small allowance covers rounding where a bounce touches 1.
    EXPECT_LE(range(bounce).second, 1.0f + 1e-6f) << EaseName(bounce);
  }
}

TEST(Ease, NamesAreLookedUpIgnoringCaseAndUnknownNamesGiveNothing) {
  EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
  EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
  EXPECT_EQ(EaseFromName("INOUTBOUNCE"), Ease::InOutBounce);
  // The whole name must match: a trailing letter or a leading space is not forgiven.
  EXPECT_EQ(EaseFromName("OutQuadd"), std::nullopt);
  EXPECT_EQ(EaseFromName(""), std::nullopt);
  EXPECT_EQ(EaseFromName(" OutQuad"), std::nullopt);
}

TEST(Ease, TheListHoldsEveryEaseOnceInDeclarationOrder) {
  // Each entry must sit at the index equal to its enum value, which rules out gaps, repeats and
  // swaps. A list cut short would still pass the loop, so the last entry is checked as well.
  for (size_t i = 0; i < kAllEases.size(); ++i)
    EXPECT_EQ(static_cast<size_t>(kAllEases[i]), i);
  EXPECT_EQ(kAllEases.back(), Ease::InOutBounce);
}
