/*
 * Turns the ordered root transforms into a list of their objects, returned as the caller's own
 * copy.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Transform.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(static_cast<size_t>(roots_.size()));
  for (Transform* root : roots_.items()) roots.push_back(&root->gameObject());
  return roots;
}

}  // namespace engine
