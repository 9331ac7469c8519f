/*
 * Takes scene loads from request to activation. Synchronous loads wait in a single slot when asked
 * for inside a frame, asynchronous ones in a queue, and Tick empties both, slot first. Each path
 * produces a PreparedScene and ends in Activate, which either keeps the current scene on an error
 * or replaces it, builds the new content and tells the listeners. A worker touches only its
 * AsyncOperation; the scenes change in Activate.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace engine {

int SceneManager::BuildIndexOf(std::string_view name) const {
  // With duplicate names the first entry wins; later ones can be loaded by index only.
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::ValidIndex(int buildIndex) const {
  return buildIndex >= 0 && buildIndex < static_cast<int>(build_.size());
}

bool SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build list");
    return false;
  }
  return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!ValidIndex(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
                    std::to_string(build_.size()) + " scenes");
    return false;
  }
  if (world_.inFrame()) {
    // There is one slot, so a second request in the same frame replaces the first. True means
    // accepted here: an error in preparation shows up later, as a log line from Activate.
    pendingSyncLoad_ = buildIndex;
    return true;
  }
  PreparedScene prepared;
  if (build_[buildIndex].prepare) prepared = build_[buildIndex].prepare([](float) {});
  Activate(buildIndex, prepared);
  return prepared.error.empty();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!ValidIndex(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  operation->buildIndex_ = buildIndex;
  asyncLoads_.push_back(operation);
  // Copied so that the job does not depend on the build list while it runs.
  const auto prepare = build_[buildIndex].prepare;
  if (!prepare) {
    operation->prepared_ = true;
    operation->progress_ = 0.9f;
    return operation;
  }
  // The worker holds its own reference, so an abandoned operation is still safe to finish.
  auto job = [operation, prepare] {
    // Preparation fills the first 0.9 of the bar: a reported 0.5 shows as 0.45. The last tenth is
    // for activation.
    PreparedScene result = prepare([&](float p) { operation->progress_ = 0.9f * std::clamp(p, 0.0f, 1.0f); });
    const bool failed = !result.error.empty();
    {
      std::lock_guard lock(operation->mutex_);
      operation->result_ = std::move(result);
    }
    operation->failed_ = failed;
    operation->progress_ = 0.9f;
    // Set last, because Tick takes the result as soon as it sees this flag.
    operation->prepared_ = true;
  };
  if (prepareInBackground_) world_.threads().Submit(std::move(job));
  else job();
  return operation;
}

Scene& SceneManager::GetActiveScene() const { return world_.activeScene(); }

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  listeners_.push_back({nextListenerId_, std::move(listener)});
  return nextListenerId_++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

void SceneManager::Activate(int buildIndex, const PreparedScene& prepared) {
  const SceneDefinition& definition = build_[buildIndex];
  // Checked before ReplaceScenes, so a failed preparation leaves the loaded scenes untouched.
  if (!prepared.error.empty()) {
    Debug::LogError("Scene '" + definition.name + "' couldn't be loaded: " + prepared.error + "; staying on '" +
                    world_.activeScene().name() + "'");
    return;
  }
  Scene& scene = world_.ReplaceScenes(definition.name, buildIndex);
  if (definition.build) definition.build(scene, prepared.data);
  // Listeners may add or remove listeners.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) listener.call(scene);
}

void SceneManager::Tick() {
  if (pendingSyncLoad_ >= 0) {
    // The slot is emptied before activation, so a load requested by build code or a listener is
    // kept for a later Tick instead of being wiped.
    const int index = std::exchange(pendingSyncLoad_, -1);
    PreparedScene prepared;
    if (build_[index].prepare) prepared = build_[index].prepare([](float) {});
    Activate(index, prepared);
  }
  // Asynchronous loads finish in the order they were started.
  while (!asyncLoads_.empty()) {
    const std::shared_ptr<AsyncOperation> operation = asyncLoads_.front();
    // A cancelled load is dropped without being marked done.
    if (operation->cancelled_) {
      asyncLoads_.erase(asyncLoads_.begin());
      continue;
    }
    // The front load holds back the ones behind it, even if they are ready. When several are ready
    // and allowed, they activate one after another in the same Tick.
    if (!operation->prepared_ || !operation->allowSceneActivation) break;
    asyncLoads_.erase(asyncLoads_.begin());
    PreparedScene prepared;
    {
      std::lock_guard lock(operation->mutex_);
      prepared = std::move(operation->result_);
    }
    Activate(operation->buildIndex_, prepared);
    operation->failed_ = !prepared.error.empty();
    operation->progress_ = 1.0f;
    // Also set after a failed load, so isDone alone does not mean the scene changed; failed()
    // tells the two apart.
    operation->done_ = true;
  }
}

}  // namespace engine
