#pragma once
// The desktop stand-in's banner: a strip across the bottom of the screen, in the persistent
// scene, drawn above the game and below the video panel.
#include "platform/scene/Component.h"

class BannerStrip final : public engine::Component {
  ENGINE_COMPONENT_NOCOPY(BannerStrip)
 public:
  static constexpr const char* kObjectName = "DesktopBanner";
  // Shows (creating it on first use) or hides the strip, `heightPixels` high.
  static void Show(bool visible, int heightPixels);
};
