#pragma once
// Templates asked for by path ("Prefabs/UI/Panels/PopupWinGame"). Code registers a builder per
// path once; the first Load of a path in a world runs the builder and keeps the result as that
// world's template, later Loads return the same template. Callers copy a template with
// Instantiate; they never use or activate the template itself.
//
// Templates are kept under one inactive holder object that survives scene loads, so none of
// their components wake, update or show up in the usual (active-only) scene searches; searches
// that ask for inactive objects do see them. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"

namespace engine {

class Resources {
 public:
  // Builds a template as a child of `holder` (an inactive object) and returns its root. The
  // template's own active flag is what its copies start with.
  using Builder = std::function<GameObject*(Transform& holder)>;

  // Registers (or replaces) the builder for `path`. Templates built before stay as they are.
  static void Register(std::string path, Builder builder);
  // Forgets the builder of `path`; false when none was registered.
  static bool Unregister(std::string_view path);
  static bool Has(std::string_view path);

  // The template at `path` in the current world, built on first use. nullptr when no builder is
  // registered (silently: callers word their own error) or the builder produced nothing (an
  // error line names the path). Cost: two hash lookups once built.
  static GameObject* Load(std::string_view path);
  // The template's root component of type T, or nullptr.
  template <class T>
  static T* Load(std::string_view path) {
    GameObject* prefab = Load(path);
    return prefab ? prefab->GetComponent<T>() : nullptr;
  }
};

}  // namespace engine
