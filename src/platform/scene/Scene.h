#pragma once
// A loaded scene: a name, its build index (-1 for scenes outside the build list) and its ordered
// root objects.
#include <string>
#include <vector>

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
  int rootCount() const { return static_cast<int>(roots_.size()); }

  // The ordered root list, for the transform hierarchy.
  std::vector<Transform*>& RootList() { return roots_; }
  const std::vector<Transform*>& RootList() const { return roots_; }

 private:
  std::string name_;
  int buildIndex_;
  std::vector<Transform*> roots_;
};

}  // namespace engine
