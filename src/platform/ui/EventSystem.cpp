/*
 * Turns the frame's pointer state into press, move and release steps, calls the matching handlers,
 * then passes on typed text. Press finds the target objects and keeps them in Refs; Move and
 * Release act on those until ResetPress clears them. One data_ is reused by the handlers of a
 * press, so its position and delta describe the latest step. OnEnable registers the component with
 * UiSystem, which is where current() looks.
 */
#include "platform/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

template <class Handler>
bool Handles(const GameObject& object) {
  for (const auto& component : object.components())
    if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
  return false;
}

// The object itself or its nearest ancestor with an enabled component implementing Handler.
template <class Handler>
GameObject* FindHandlerObject(GameObject* from) {
  for (GameObject* object = from; object;
       object = object->transform().parent() ? &object->transform().parent()->gameObject() : nullptr)
    if (Handles<Handler>(*object)) return object;
  return nullptr;
}

// Calls `call` on every enabled component of the object implementing Handler.
template <class Handler, class Call>
void Execute(GameObject* object, Call call) {
  if (!object) return;
  // Indexing, with the size read each turn, holds no iterator across a handler call that may add
  // components.
  for (size_t i = 0; i < object->components().size(); ++i) {
    Component* component = object->components()[i].get();
    if (!component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) call(*handler);
  }
}

// A hit that is not interactable yields null: it still blocks what is behind it, but no handler is
// searched for.
GameObject* EventTarget(const UiHit& hit) { return hit.interactable ? hit.object : nullptr; }

}  // namespace

EventSystem* EventSystem::current() {
  World* world = World::CurrentOrNull();
  return world ? UiSystem::Of(*world).eventSystem() : nullptr;
}

EventSystem& EventSystem::EnsureExists() {
  if (EventSystem* existing = current()) return *existing;
  GameObject* object = GameObject::Create("EventSystem");
  DontDestroyOnLoad(object);
  return *object->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() { UiSystem::Of(world()).SetEventSystem(this); }

void EventSystem::OnDisable() {
  UiSystem* ui = world().FindSystem<UiSystem>();
  // Another EventSystem may have registered since; disabling this one must not remove it.
  if (ui && ui->eventSystem() == this) ui->SetEventSystem(nullptr);
}

void EventSystem::Process() {
  const std::int64_t frame = world().time().frameCount;
  if (frame == processedFrame_) return;
  // Set before any handler runs, so a nested Process() call returns at once.
  processedFrame_ = frame;
  const InputState& input = world().input();
  const glm::vec2 position = input.pointerPosition();
  const bool down = input.pointerDown(), up = input.pointerUp(), held = input.pointerHeld();
  // Hit tests need the layout of this frame; without pointer activity there are none.
  if (down || up || (pressed_ && position != lastPosition_)) UiSystem::Of(world()).RefreshLayout();
  // An up before this frame's down ends the earlier press.
  if (pressed_ && up && (held || !down)) {
    // A last Move lets a drag see its final position before it ends. With a new down in the same
    // frame, the position may belong to that press, so the Move is skipped.
    if (!down && position != lastPosition_) Move(position);
    Release(position);
  }
  if (down) {
    // Still pressed here when no up came for the old press, or when up and down arrived with
    // nothing held; either way it ends before Press overwrites its state.
    if (pressed_) Release(position);
    Press(position);
  }
  if (pressed_ && up && !held) Release(position);  // pressed and released within the frame
  else if (pressed_ && position != lastPosition_) Move(position);
  DeliverText();
}

void EventSystem::Press(glm::vec2 position) {
  UiSystem& ui = UiSystem::Of(world());
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = position;
  const UiHit hit = ui.Raycast(position);
  data_.pointerCurrentRaycast = hit.object;
  GameObject* target = EventTarget(hit);

  // A press on empty space finds no handler and so clears the selection.
  SetSelectedGameObject(FindHandlerObject<ISelectHandler>(target));
  GameObject* downObject = FindHandlerObject<IPointerDownHandler>(target);
  GameObject* clickObject = FindHandlerObject<IPointerClickHandler>(target);
  GameObject* pressObject = downObject ? downObject : clickObject;
  pressed_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  lastPosition_ = position;
  press_ = Ref<GameObject>(pressObject);
  clickTarget_ = Ref<GameObject>(clickObject);
  drag_ = Ref<GameObject>(FindHandlerObject<IDragHandler>(target));
  data_.pointerPress = pressObject;
  data_.pointerDrag = drag_.get();
  Execute<IPointerDownHandler>(downObject, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(glm::vec2 position) {
  data_.delta = position - lastPosition_;
  data_.position = position;
  lastPosition_ = position;
  GameObject* dragObject = drag_.get();
  if (!dragObject) return;
  // Distance is taken from the press point, not the last step: with a threshold of 10, moves of 6
  // and then 5 pixels the same way begin a drag at 11.
  if (!dragging_ && glm::length(position - data_.pressPosition) >= pixelDragThreshold) {
    dragging_ = data_.dragging = true;
    Execute<IBeginDragHandler>(dragObject, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // When the pressed object is itself the one dragged, the press survives, and a release over
    // the same click handler still clicks, just before OnEndDrag.
    if (press_.get() != dragObject) {
      // The drag takes the press: the pressed object is released without a click.
      Execute<IPointerUpHandler>(press_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      press_ = nullptr;
      data_.pointerPress = nullptr;
      eligibleForClick_ = false;
    }
  }
  if (dragging_) Execute<IDragHandler>(drag_.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(glm::vec2 position) {
  UiSystem& ui = UiSystem::Of(world());
  data_.delta = position - lastPosition_;
  data_.position = position;
  const UiHit hit = ui.Raycast(position);
  data_.pointerCurrentRaycast = hit.object;
  Execute<IPointerUpHandler>(press_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // Press and release are compared by click handler, not by graphic: pressing a button's label and
  // releasing on its background is still a click.
  GameObject* clickObject = FindHandlerObject<IPointerClickHandler>(EventTarget(hit));
  if (eligibleForClick_ && clickObject && clickObject == clickTarget_.get())
    Execute<IPointerClickHandler>(clickObject, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (dragging_) Execute<IEndDragHandler>(drag_.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  ResetPress();
}

void EventSystem::ResetPress() {
  pressed_ = dragging_ = eligibleForClick_ = false;
  press_ = nullptr;
  clickTarget_ = nullptr;
  drag_ = nullptr;
  data_.dragging = false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* previous = selected_.get();
  if (previous == object) return;
  // Stored before the callbacks, so they see the new selection, and selecting the same object
  // again from one returns at once.
  selected_ = Ref<GameObject>(object);
  Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::DeliverText() {
  UiSystem::Of(world()).textInput().Drain(text_);
  GameObject* selected = selected_.get();
  if (!selected) return;
  const InputState& input = world().input();
  Execute<ITextInputHandler>(selected, [&](ITextInputHandler& h) {
    // Text goes first, then Backspace, then Return, whatever order they were typed in within the
    // frame.
    if (!text_.empty()) h.OnTextInput(text_);
    if (input.GetKeyDown(Key::Backspace)) h.OnEditKey(Key::Backspace);
    if (input.GetKeyDown(Key::Return)) h.OnEditKey(Key::Return);
  });
}

bool EventSystem::WantsTextInput() const {
  const GameObject* selected = selected_.get();
  return selected && Handles<ITextInputHandler>(*selected);
}

// Tests the hit itself, not EventTarget, so a graphic in a non-interactable group counts too.
bool EventSystem::IsPointerOverGameObject() const {
  return UiSystem::Of(world()).Raycast(world().input().pointerPosition()).object != nullptr;
}

}  // namespace engine
