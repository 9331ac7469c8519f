#pragma once
// A short bounce of its object: it shrinks a little at once and springs back to full size, on
// unscaled time. The rating dialog plays it when the player answers its question.
#include "platform/scene/Component.h"

class PopBounce : public engine::Component {
  ENGINE_COMPONENT(PopBounce)

 public:
  float from = 0.86f;      // scale the bounce starts at
  float seconds = 0.28f;   // back to full size in this time

  PopBounce() = default;
  void Fields(auto& v) { v(from, seconds); }

  void Play();
  // Whether the bounce is still running.
  bool playing() const;
};
