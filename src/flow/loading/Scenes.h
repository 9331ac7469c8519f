#pragma once
// The long-lived scene loader of the app's start. Load() loads at once (at the end of the frame
// inside one); LoadAsync() with callbacks starts an asynchronous load and a waiting routine that
// holds the new scene back for at least `delayTime` seconds, reports progress every frame of the
// hold, lets the scene activate, and calls `onFinish` in the first frame the load reports done.
// Several waits may run at once; each is its own routine on this object, which outlives scene
// loads. A load that fails (scene not in the build list, or its content unreadable) keeps the
// current scene, is logged once, and never calls `onFinish`. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "platform/time/Routine.h"
#include "ui/singletons/SingletonFree.h"

class Scenes : public SingletonFreeAlive<Scenes> {
  ENGINE_COMPONENT(Scenes)
 public:
  using Operation = std::shared_ptr<engine::AsyncOperation>;
  using ProgressCallback = std::function<void(float)>;
  using FinishCallback = std::function<void()>;

  // Mean progress of the operations in asyncList, where an operation held at the 0.9 activation
  // mark counts as complete; 1 when the list is empty.
  float PercentLoaded();

  void Reload();
  void Load(const std::string& name);
  void Load(int buildIndex);

  // The operation, or nullptr when the load could not start (the error is logged).
  Operation LoadAsync(const std::string& name, ProgressCallback onLoadding, FinishCallback onFinish,
                      float delayTime);
  Operation LoadAsync(int buildIndex, ProgressCallback onLoadding, FinishCallback onFinish, float delayTime);
  Operation LoadAsync(const std::string& name);
  Operation LoadAsync(int buildIndex);

  const std::string& CurrentSceneName() const { return currentSceneName; }
  // Operations counted by PercentLoaded; the loads started here are not added to it.
  std::vector<Operation>& asyncList();

 private:
  engine::Routine WaitLoad(Operation operation, ProgressCallback onLoadding, FinishCallback onFinish,
                           float delayTime);
  Operation StartWait(Operation operation, ProgressCallback onLoadding, FinishCallback onFinish,
                      float delayTime);

  std::string currentSceneName = "Logo";
  std::optional<std::vector<Operation>> _asyncList;
};
