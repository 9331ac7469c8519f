#pragma once
// Countdowns of level objects subtract the frame time from a float once per frame. Steps such as
// 1/60 s are not exact in binary, so after 12 steps a 0.2 s countdown is left with a few
// hundred-millionths of a second; this much is taken as nothing, so a countdown ends on the
// frame at which its time has in fact passed.
inline constexpr float kCountdownSlack = 1e-5f;
