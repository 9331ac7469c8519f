#pragma once
// The toast: a message shown at the centre of its object (put it on a screen canvas), drifting
// up at 100 pixels a second and removed after `timeDestroy` seconds of game time. A new toast
// replaces the shown one at once; there is no queue. The first instance to wake is `Instance`.
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class TxtNotification : public engine::Component {
  ENGINE_COMPONENT(TxtNotification)

 public:
  static inline engine::Ref<TxtNotification> Instance;

  engine::Ref<engine::Text> txt;  // template copied for every toast
  float timeDestroy = 2.0f;      // lifetime of a toast, seconds
  float timeFate = 1.0f;         // opacity given to a new toast (clamped to 0..1)

  TxtNotification() = default;
  // Copies keep the template and the timings, not the toast shown.
  void Fields(auto& v) { v(txt, timeDestroy, timeFate); }

  // Shows a toast with `content`, replacing the one shown.
  void Initialized(const std::string& content);
  // A screen length in pixels as design units of the 1080 x 1920 reference.
  float Convert(float value) const;

  // The toast shown now, or nullptr.
  engine::Text* current() const { return go.get(); }
  float remaining() const { return time; }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Text> go;
  float time = 0.0f;
};
