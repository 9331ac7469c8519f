#pragma once
// A popup or dialog: a UI object opened and closed through a menu (Menu<T>). Panels react to
// being shown and hidden through their own OnEnable / OnDisable hooks; Show and Hide only store
// the payload, bring the panel to the front and switch it on or off.
#include "platform/scene/Component.h"
#include "ui/events/EventPayload.h"

class Panel : public engine::Component {
  ENGINE_COMPONENT(Panel)

 public:
  // While this panel is on top and another is shown, it is only paused (hidden, kept on the
  // stack) whatever the show type asks.
  bool isAwayShow = false;
  // Whether the back action may close this panel.
  bool physicBackEnable = true;
  // A copy made by the Duplicate show type; it is destroyed when hidden.
  bool duplicated = false;
  // The payload of the last Show.
  EventPayload data;

  Panel() = default;
  void Fields(auto& v) { v(isAwayShow, physicBackEnable, duplicated, data); }

  void Start() override {}
  // Stores the payload and the flag, moves the panel in front of its siblings, activates it.
  virtual void Show(EventPayload payload, bool isDuplicate);
  // Destroys a duplicate; deactivates anything else.
  virtual void Hide(EventPayload payload);
  virtual bool PhysicBackEnable() const { return physicBackEnable; }
  // The back action: a panel with PhysicBackEnable hides itself.
  virtual void Back();
};
