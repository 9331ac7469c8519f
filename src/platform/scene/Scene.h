#pragma once
// A loaded scene: a name, its build index (-1 for scenes outside the build list) and its ordered
// root objects.
#include <string>
#include <vector>

#include "platform/scene/SiblingList.h"

namespace engine {

class GameObject;
class Transform;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return roots_.size(); }

  // The root objects' transforms in order.
  const std::vector<Transform*>& RootList() const { return roots_.items(); }
  // The root list itself, for the transform hierarchy.
  SiblingList& Roots() { return roots_; }

 private:
  std::string name_;
  int buildIndex_;
  SiblingList roots_;
};

}  // namespace engine
