#pragma once
// A menu: the canvas that owns a family of panels. It loads a panel from the resources by its
// class name the first time it is asked for ("Prefabs/UI/Panels/" + class name), caches it for
// its own life, and keeps the stack of open panels, so closing the top one re-opens the one
// below. PopupUI and DialogStack are the two menus; T is the menu class itself.
//
// Problems are written to the log with a "[Menu]" line and the request is dropped. One menu of
// each class lives at a time: a second one retires itself when it wakes. A menu lives in the
// scene that holds it (or the active scene when made on demand) and goes with it.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/events/EventPayload.h"
#include "ui/menus/Panel.h"
#include "ui/singletons/RetireObject.h"
#include "ui/singletons/TypeName.h"

template <class T>
class Menu : public engine::Component {
 public:
  // What happens to the panel on top when another panel is shown.
  enum class ShowType : std::int32_t {
    NotHide = 0,          // stays open and on the stack
    DissmissCurrent = 1,  // is hidden and popped
    PauseCurrent = 2,     // is hidden but stays on the stack; re-opens when the ones above close
    Duplicate = 3,        // stays open; an already open requested panel is opened again as a copy
  };

  // Resources folder of the panel templates.
  std::string PrefabResourcesPath = "Prefabs/UI/Panels/";
  // Every panel this menu owns (a scene may pre-fill it with panels placed under the menu).
  std::vector<engine::Ref<Panel>> panels;
  // The open panels; the last one is in front.
  std::vector<engine::Ref<Panel>> activing;

  void Fields(auto& v) { v(PrefabResourcesPath, panels, activing); }

  // The menu: the recorded one, else the first in the loaded scenes, else a new object named
  // after T with T, a raycaster, an overlay canvas and a scaler whose reference resolution is
  // the current screen. O(scene objects) when it has to search.
  static T* Instance() {
    if (T* menu = instance_.get(); menu && !IsRetired(menu->gameObject())) return menu;
    instance_ = nullptr;
    for (T* found : engine::World::Current().FindObjectsOfType<T>())
      if (!IsRetired(found->gameObject())) return (instance_ = found).get();
    return Create();
  }

  int ActivingCount() const { return static_cast<int>(activing.size()); }

  // Opens the panel of class P (Algorithms of the menu below).
  template <class P>
  void Show(EventPayload data, ShowType showType) {
    ShowPanel<P>(std::move(data), showType);
  }
  // As Show, handing the panel back through `p` (nullptr when there is none).
  template <class P>
  void Show(P*& p, EventPayload data, ShowType showType) {
    p = ShowPanel<P>(std::move(data), showType);
  }

  // Closes the top panel, which must be of class P; the one below re-opens.
  template <class P>
  void Hide(EventPayload /*data*/) {
    DropDestroyed();
    if (activing.empty()) return;
    if (ShortTypeName<P>() != activing.back()->TypeName()) {
      engine::Debug::LogError("[Menu] " + ShortTypeName<P>() + " is not in current activing!");
      return;
    }
    Panel* top = activing.back().get();
    activing.pop_back();
    top->Hide(nullptr);
    ReshowTop();
  }

  // Closes every open panel, top first, and empties the stack.
  void HideAll() {
    DropDestroyed();
    if (activing.empty()) return;
    for (auto it = activing.rbegin(); it != activing.rend(); ++it)
      if (Panel* panel = it->get()) panel->Hide(nullptr);
    activing.clear();
  }

  // The back action: closes the top panel when it allows it; the one below re-opens.
  void Back() {
    DropDestroyed();
    if (activing.empty() || !activing.back()->PhysicBackEnable()) return;
    Panel* top = activing.back().get();
    activing.pop_back();
    top->Back();
    ReshowTop();
  }

  // Whether `panel` is on the stack (false for nullptr).
  bool Activing(const Panel* panel) const {
    if (!panel) return false;
    for (const auto& open : activing)
      if (open.get() == panel) return true;
    return false;
  }

  // The cached panel of class P, without loading anything; nullptr when absent.
  template <class P>
  P* GetPanelByName() {
    return dynamic_cast<P*>(FindCached(ShortTypeName<P>()));
  }

  // The cached panel of class P, loaded from its template and cached when absent.
  template <class P>
  Panel* GetPanel() {
    const std::string& name = ShortTypeName<P>();
    if (Panel* cached = FindCached(name)) return cached;
    engine::GameObject* prefab = engine::Resources::Load(PrefabResourcesPath + name);
    if (!prefab) {
      engine::Debug::LogError("[Menu] Can't find prefab at path Resources/" + PrefabResourcesPath + name);
      return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*prefab, &transform());
    P* panel = copy ? copy->GetComponent<P>() : nullptr;
    if (!panel) {
      engine::Debug::LogError("[Menu] " + name + " is not assign");
      if (copy) RetireObject(*copy);  // a copy without its panel would only sit on screen
      return nullptr;
    }
    panels.emplace_back(panel);
    return panel;
  }

  void Awake() override {
    T* self = static_cast<T*>(this);
    T* recorded = instance_.get();
    if (!recorded || IsRetired(recorded->gameObject())) instance_ = self;
    else if (recorded != self) RetireObject(gameObject());
  }

 protected:
  Menu() = default;

 private:
  static T* Create() {
    engine::GameObject* object = engine::GameObject::Create(ShortTypeName<T>());
    T* menu = object->AddComponent<T>();
    object->AddComponent<engine::GraphicRaycaster>();
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
    scaler->referenceResolution = screen;
    canvas->FitToScreen(screen);
    return menu;
  }

  Panel* FindCached(const std::string& name) const {
    for (const auto& panel : panels)
      if (Panel* p = panel.get(); p && name == p->TypeName()) return p;
    return nullptr;
  }

  // Panels destroyed by others can no longer be open.
  void DropDestroyed() {
    std::erase_if(activing, [](const engine::Ref<Panel>& panel) { return !panel; });
  }

  void ReshowTop() {
    if (!activing.empty()) activing.back()->Show(nullptr, false);
  }

  template <class P>
  P* ShowPanel(EventPayload data, ShowType showType) {
    DropDestroyed();
    P* panel = dynamic_cast<P*>(GetPanel<P>());
    if (!panel) return nullptr;
    bool isCopy = false;
    if (Activing(panel)) {
      if (showType != ShowType::Duplicate) return panel;  // already open: nothing changes
      panel = engine::Instantiate(*panel, &transform());
      if (!panel) return nullptr;
      isCopy = true;
    }
    if (!activing.empty()) {
      Panel* top = activing.back().get();
      const ShowType effect = top->isAwayShow ? ShowType::PauseCurrent : showType;
      if (effect == ShowType::PauseCurrent) {
        top->Hide(nullptr);
      } else if (effect == ShowType::DissmissCurrent) {
        activing.pop_back();
        top->Hide(nullptr);
      }
    }
    panel->Show(std::move(data), isCopy);
    activing.emplace_back(panel);
    return panel;
  }

  static inline engine::Ref<T> instance_;
};
