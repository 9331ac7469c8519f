/*
 * Keeps the enabled canvases, lays out the root ones and walks their trees to paint or to hit
 * test. Step refreshes the layout and marks the list stale for drawList to paint on demand;
 * BuildDrawList does both at once and records the frame, so a later Step in that frame does
 * nothing. Painting goes through the canvases from bottom to top and Raycast from top to bottom.
 * They share the sorted_ buffer, which SortedRootCanvases refills on each call, so it must not be
 * called again while a loop runs over its result.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiTreeWalk.h"

namespace engine {
namespace {

glm::vec2 ScreenSize(World& world) {
  return {static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
}

struct Painter {
  UiDrawList& list;
  float screenHeight;

  void operator()(const ui_walk::Node& node, const ui_walk::State& state) const {
    if (!node.graphic || !node.rect || state.alpha <= 0.0f) return;
    UiPaintContext context;
    context.list = &list;
    context.matrix = node.object->transform().localToWorldMatrix();
    context.screenHeight = screenHeight;
    context.alpha = state.alpha;
    // Flips the clip from a bottom-left to a top-left origin: on a screen 600 high, y 100 with
    // height 50 becomes 600 - 150 = 450.
    context.clip = {state.clip.x, screenHeight - state.clip.yMax(), state.clip.width, state.clip.height};
    node.graphic->Paint(context, node.rect->rect());
  }
};

struct HitFinder {
  glm::vec2 point;
  UiHit hit;

  void operator()(const ui_walk::Node& node, const ui_walk::State& state) {
    // Alpha is not tested here, so a fully transparent element is not painted but can still be
    // hit.
    if (!node.graphic || !node.rect || !node.graphic->raycastTarget || !state.blocksRaycasts) return;
    if (!state.clip.Contains(point) || !node.rect->ContainsScreenPoint(point)) return;
    hit = {node.object, state.interactable};  // later in drawing order = on top
  }
};

ui_walk::State RootState(glm::vec2 screen) {
  ui_walk::State state;
  state.clip = {0.0f, 0.0f, screen.x, screen.y};
  return state;
}

}  // namespace

void UiSystem::Step() {
  if (builtFrame_ == World::Current().time().frameCount) return;
  RefreshLayout();
  listStale_ = true;
}

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void UiSystem::SetEventSystem(EventSystem* system) { eventSystem_ = Ref<EventSystem>(system); }

const std::vector<Canvas*>& UiSystem::SortedRootCanvases() {
  sorted_.clear();
  for (Canvas* canvas : canvases_)
    if (canvas->isRootCanvas()) sorted_.push_back(canvas);
  std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
    // Equal sort orders fall back to the enable serial, because std::sort by itself does not keep
    // equal elements in order.
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enableSerial() < b->enableSerial();
  });
  return sorted_;
}

void UiSystem::RefreshLayout() {
  World& world = World::Current();
  const glm::vec2 screen = ScreenSize(world);
  for (Canvas* canvas : SortedRootCanvases()) {
    canvas->FitToScreen(screen);
    if (auto* rect = canvas->gameObject().GetComponent<RectTransform>()) rect->SyncTree({});
  }
}

const UiDrawList& UiSystem::BuildDrawList() {
  RefreshLayout();
  // The Paint that follows clears the stale flag, so drawList then returns this same list without
  // painting again.
  builtFrame_ = World::Current().time().frameCount;
  Paint();
  return drawList_;
}

const UiDrawList& UiSystem::drawList() {
  if (listStale_) Paint();
  return drawList_;
}

void UiSystem::Paint() {
  listStale_ = false;
  const glm::vec2 screen = ScreenSize(World::Current());
  drawList_.Clear();
  drawList_.screenSize = screen;
  Painter painter{drawList_, screen.y};
  for (Canvas* canvas : SortedRootCanvases()) ui_walk::Walk(canvas->gameObject(), RootState(screen), painter);
}

UiHit UiSystem::Raycast(glm::vec2 pixels) {
  const glm::vec2 screen = ScreenSize(World::Current());
  const std::vector<Canvas*>& canvases = SortedRootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
    HitFinder finder{pixels, {}};
    ui_walk::Walk(canvas->gameObject(), RootState(screen), finder);
    // A hit ends the search even when it is not interactable, so that element still shields the
    // canvases below.
    if (finder.hit.object) return finder.hit;
  }
  return {};
}

}  // namespace engine
