#pragma once
// Easing curves for tweens: each maps the normalised time t in [0, 1] to the eased progress,
// with every curve starting at exactly 0 and ending at exactly 1. Back and Elastic overshoot
// the [0, 1] range in between; Bounce is not monotonic.
#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Every ease, in declaration order (for tables, editors and tests).
inline constexpr std::array<Ease, 31> kAllEases = {
    Ease::Linear,
    Ease::InSine, Ease::OutSine, Ease::InOutSine,
    Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
    Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
    Ease::InQuint, Ease::OutQuint, Ease::InOutQuint,
    Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
    Ease::InCirc, Ease::OutCirc, Ease::InOutCirc,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack, Ease::OutBack, Ease::InOutBack,
    Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

// Eased progress at t. t is clamped to [0, 1]; NaN reads as 0. A handful of flops and at most
// one pow/sin/sqrt; no allocation, safe in per-frame steps. An out-of-range enum value is linear.
float Evaluate(Ease ease, float t);

// The ease's name as level files write it ("OutQuad"). Unknown values give "Linear".
std::string_view EaseName(Ease ease);

// Looks a name up, ignoring letter case ("OutQuad", "outquad"). Returns nothing for an unknown
// name so the caller can report it with the file and field it came from. Linear scan of 31 names.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
