#pragma once
// The build list and scene loading. A scene is made in two steps: `prepare` builds its content
// as plain data (it may run on a worker thread, so it must not touch game objects), then `build`
// instantiates that content on the main thread. Loading a scene destroys every object of the
// loaded scenes except those kept with DontDestroyOnLoad.
//
// When loads happen: a load requested outside a frame happens at once; a load requested inside
// a frame happens at the end of that frame, after deferred destruction. An asynchronous load
// prepares in the background, holds at progress 0.9 until activation is allowed, then builds at
// the end of a frame and reports done. With background preparation off (runs on a fixed step,
// which must repeat frame for frame) it prepares at once, inside the call, and is then held and
// activated the same way.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

struct PreparedScene {
  std::shared_ptr<void> data;
  std::string error;  // non-empty: the scene cannot be loaded
};

struct SceneDefinition {
  std::string name;
  // May be empty (nothing to prepare). Receives a progress callback taking 0..1.
  std::function<PreparedScene(const std::function<void(float)>& progress)> prepare;
  std::function<void(Scene& scene, const std::shared_ptr<void>& data)> build;
};

class AsyncOperation {
 public:
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  // Set when the scene could not be prepared (known once progress reaches 0.9, before
  // activation is allowed); the previous scene stays. The error is logged when the operation
  // would have activated.
  bool failed() const { return failed_.load(); }
  bool allowSceneActivation = true;
  // Gives the load up: it never activates and no longer holds back the loads started after it.
  void Cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_.load(); }

 private:
  friend class SceneManager;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
  std::atomic<bool> prepared_{false};
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  PreparedScene result_;
  int buildIndex_ = -1;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  // --- Build list ------------------------------------------------------------------------
  void SetBuildList(std::vector<SceneDefinition> scenes) { build_ = std::move(scenes); }
  void AddToBuild(SceneDefinition scene) { build_.push_back(std::move(scene)); }
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  // -1 when no scene of the build list has that name.
  int BuildIndexOf(std::string_view name) const;
  // Whether asynchronous loads prepare on a worker thread (the default) or inside LoadSceneAsync.
  void SetPrepareInBackground(bool background) { prepareInBackground_ = background; }
  bool prepareInBackground() const { return prepareInBackground_; }

  // --- Loading (false, with an error line, when the scene is not in the build list) ------
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene& GetActiveScene() const;

  // Called after each scene load with the new scene. Returns an id for removal.
  int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  void RemoveSceneLoadedListener(int id);

  // Runs pending loads; the world calls it at the end of every frame.
  void Tick();

 private:
  struct Listener {
    int id;
    std::function<void(Scene&)> call;
  };
  void Activate(int buildIndex, const PreparedScene& prepared);
  bool ValidIndex(int buildIndex) const;

  World& world_;
  std::vector<SceneDefinition> build_;
  bool prepareInBackground_ = true;
  int pendingSyncLoad_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
