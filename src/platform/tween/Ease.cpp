/*
 * Turns an ease and a time into eased progress, and converts eases to and from their names.
 * Evaluate settles the ends of the range itself and passes on only times strictly between 0 and 1,
 * so the formulas in EvaluateInside need not be exact at the ends. The name table, kAllEases and
 * the enum are matched by position, so a new ease goes at the same place in all three and gets a
 * case in the switch.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Overshoot amounts of the Back family (about 10% overshoot for In/Out).
constexpr float kBack = 1.70158f;
// About 2.595. InOutBack draws each half at half height, so it needs the larger amount to keep an
// overshoot of about 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Oscillation frequencies of the Elastic family.
constexpr float kElastic = 2.0f * kPi / 3.0f;
// InOutElastic multiplies time by 20 instead of 10, so one wave lasts 4.5 / 20 = 0.225 of the
// tween, against 3 / 10 = 0.3 for In and Out.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow(float base, int exponent) {
  float result = 1.0f;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// The In / Out / InOut forms of the polynomial curves t^n.
float InPower(float t, int n) { return Pow(t, n); }
float OutPower(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// The factor 2^(n-1) makes the halves meet at 0.5: for n = 3 and t = 0.5 the first formula gives 4
// * 0.125 and the second 1 - 1 * 0.5.
float InOutPower(float t, int n) {
  if (t < 0.5f) return Pow(2.0f, n - 1) * Pow(t, n);
  return 1.0f - Pow(2.0f - 2.0f * t, n) * 0.5f;
}

// Four parabolas of equal curvature. n is d squared, so the first reaches 1 at t = 1 / d. Each
// later one is centred on its own interval, dips to 0.75, 0.9375 or 0.984375 and is back at 1 at
// both ends, so the pieces join without a jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float EvaluateInside(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (1.0f + std::sqrt(1.0f - Pow(2.0f - 2.0f * t, 2)));
    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic: {
      // At t = 0.5 the angle is -1.125 * 2 * pi / 4.5 = -pi / 2, so wave is -1 and both halves
      // give 0.5.
      const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * wave
                      : 0.5f * std::exp2(-20.0f * t + 10.0f) * wave + 1.0f;
    }
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      if (t < 0.5f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      const float v = u - 2.0f;
      return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                      : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
  }
  return t;
}

// The size comes from kAllEases: a surplus name does not compile, but a missing one leaves an
// empty name at the end.
constexpr std::array<std::string_view, kAllEases.size()> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

// The first test is written as a negation because NaN fails every comparison and would slip past t
// <= 0.
float Evaluate(Ease ease, float t) {
  // The endpoints are pinned so that every curve lands exactly on 0 and 1, whatever rounding
  // the formulas do there (OutExpo, for one, never reaches 1 on its own).
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return EvaluateInside(ease, t);
}

// A negative value turns into a huge index in the cast, so the one bounds check covers both
// directions.
std::string_view EaseName(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (EqualIgnoringCase(kNames[i], name)) return kAllEases[i];
  return std::nullopt;
}

}  // namespace engine
