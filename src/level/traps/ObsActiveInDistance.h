#pragma once
// A path trap that stays parked at its path start until the crowd reaches a mark on the track
// (the crowd's z passes the mark's z); from that frame on it runs the ObsPath step, beginning
// with its edited delay (no random delay is drawn).
#include <vector>

#include "crowd/ActionList.h"
#include "level/traps/ObsPath.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"

class ObsActiveInDistance : public ObsPath {
  ENGINE_COMPONENT(ObsActiveInDistance)

 public:
  engine::Ref<engine::GameObject> target;     // editor reference; not read by the logic
  engine::Ref<engine::GameObject> posActive;  // the mark the crowd must reach
  ActionList onAction;                        // the wait for the crowd, while it lasts

  ObsActiveInDistance() = default;
  // Copies keep the settings; their wait starts with their own creation step.
  // Copies keep the marks; the wait starts afresh.
  void Fields(auto& v) {
    ObsPath::Fields(v);
    v(target, posActive);
  }

  // Whether the crowd has not yet reached the mark.
  bool isWaiting() const { return onAction.IsSet(); }

  // Creation step (ResetItem is not called): park at the path start (looping), start waiting.
  void Start() override;
  // The wait while it lasts; the ObsPath step once the crowd has reached the mark.
  void Update() override;
};
