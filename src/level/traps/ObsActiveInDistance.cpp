/*
 * Parks the trap and queues a wait in onAction that Update runs until the crowd reaches the mark.
 * The path step then starts in that same frame. Without a mark no wait is queued, so the path step
 * runs from the first update.
 */
#include "level/traps/ObsActiveInDistance.h"

#include "crowd/CrowedCtrl.h"
#include "platform/core/Log.h"

void ObsActiveInDistance::Start() {
  if (splinePath) PlaceOnPath(0.0f, engine::EndOfPathInstruction::Loop);
  else engine::Debug::LogError(gameObject().name() + ": a trap that waits for the crowd needs a path; it only spins");
  if (!posActive) {
    engine::Debug::LogError(gameObject().name() + ": a trap that waits for the crowd needs its mark; it starts at once");
    return;
  }
  onAction.Add([this] {
    const CrowedCtrl* crowd = CrowedCtrl::Ins;
    const engine::GameObject* mark = posActive.get();
    if (!crowd || !mark) return;
    // Equality counts as reached.
    if (mark->transform().position().z - crowd->transform().position().z <= 0.0f) {
      engine::Debug::Log("Update");
      onAction.RemoveCurrent();
    }
  });
}

void ObsActiveInDistance::Update() {
  if (onAction.IsSet()) {
    onAction.Invoke();
    if (onAction.IsSet()) return;
  }
  ObsPath::Update();
}

