#pragma once
// Sizes of the stick-man figures, which the camera frames and the bosses are built from.

inline constexpr float kFigureHeight = 1.8f;  // an unscaled stick-man, feet to head

// How much larger than a crowd member each boss stands.
inline constexpr float kBossFigureScale = 2.5f;
inline constexpr float kFinalBossFigureScale = 3.2f;
