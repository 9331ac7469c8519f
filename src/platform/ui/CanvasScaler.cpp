/*
 * Works out the pixels per canvas unit, either from a fixed factor or from the screen size.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(glm::vec2 screenPixels) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenPixels.x <= 0 || screenPixels.y <= 0)
    return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
  const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
  // At 1600x600 against 800x600 the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
