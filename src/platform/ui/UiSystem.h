#pragma once
// The world's screen UI: its canvases, their layout, pointer hit testing, the typed-text queue
// and the draw list. Created on first use (UiSystem::Of); stepped in the Render phase, where it
// lays the canvases out, so after World::Step the layout and the draw list show the frame that
// just ran. The list is painted when someone asks for it (a renderer, drawList()): a headless
// run that never draws pays for the layout only. Main thread only (except TextInputQueue::Push).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Object.h"
#include "platform/scene/World.h"
#include "platform/ui/TextInputQueue.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Canvas;
class EventSystem;
class GameObject;

// The topmost element under a point.
struct UiHit {
  GameObject* object = nullptr;  // the graphic's object; nullptr when nothing was hit
  // false when a CanvasGroup above it is not interactable: it blocks, but takes no events.
  bool interactable = true;
};

class UiSystem final : public WorldSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Render;

  UiSystem() = default;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Of(World& world) { return world.System<UiSystem>(); }

  // Lays out, unless BuildDrawList already ran this frame, and leaves the draw list to be
  // painted on demand. O(UI objects); no allocation once warmed up.
  void Step() override;

  // Fits every root canvas to the screen and re-places every active RectTransform under one.
  // Run by the event system before hit testing and by Step before drawing. O(UI objects).
  void RefreshLayout();

  // Rebuilds the draw list now (RefreshLayout included) and returns it. A renderer stepped in
  // the Render phase calls this; the list then is not built a second time in this frame.
  const UiDrawList& BuildDrawList();
  // The draw list of the last frame's layout: painted on the first call after a Step (O(UI
  // objects)), then returned as it is until the next Step or BuildDrawList.
  const UiDrawList& drawList();

  // The topmost raycast-target graphic under a screen pixel (origin bottom-left), searching the
  // root canvases that carry a GraphicRaycaster from the highest sort order down. Uses the
  // current layout (call RefreshLayout first when it may be stale). O(UI objects).
  UiHit Raycast(glm::vec2 pixels);

  // Enabled root canvases, bottom to top. Rebuilt on each call. O(canvases log canvases).
  const std::vector<Canvas*>& SortedRootCanvases();

  TextInputQueue& textInput() { return textInput_; }

  // The event system that processes pointer input for this world (the last one enabled).
  EventSystem* eventSystem() const { return eventSystem_.get(); }
  void SetEventSystem(EventSystem* system);

  // Called by Canvas when it is enabled and disabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  std::uint64_t NextCanvasSerial() { return ++canvasSerial_; }

 private:
  void Paint();

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;
  std::uint64_t canvasSerial_ = 0;
  std::int64_t builtFrame_ = -1;
  bool listStale_ = false;  // laid out since the list was last painted
  Ref<EventSystem> eventSystem_;
  TextInputQueue textInput_;
  UiDrawList drawList_;
};

}  // namespace engine
