/*
 * Forwards scene requests to the engine's scene manager and adds a waiting routine to the two
 * overloads that take callbacks. Those go through StartWait into WaitLoad, which handles the hold,
 * the progress reports and the final callback, while the caller gets the same shared operation.
 */
#include "flow/loading/Scenes.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {
engine::SceneManager& Manager() { return engine::World::Current().scenes(); }
}  // namespace

std::vector<Scenes::Operation>& Scenes::asyncList() {
  if (!_asyncList) _asyncList.emplace();
  return *_asyncList;
}

float Scenes::PercentLoaded() {
  std::vector<Operation>& list = asyncList();
  if (list.empty()) return 1.0f;
  float sum = 0.0f;
  // A null entry counts as complete: an operation at 0.45 beside a null one gives (0.5 + 1) / 2 =
  // 0.75.
  for (const Operation& operation : list) sum += operation ? operation->progress() / 0.9f : 1.0f;
  return sum / static_cast<float>(list.size());
}

void Scenes::Reload() { Manager().LoadScene(Manager().GetActiveScene().buildIndex()); }

void Scenes::Load(const std::string& name) {
  // Noted before the load is tried; the build-index overloads and Reload leave the name as it was.
  currentSceneName = name;
  Manager().LoadScene(name);
}

void Scenes::Load(int buildIndex) { Manager().LoadScene(buildIndex); }

Scenes::Operation Scenes::LoadAsync(const std::string& name) { return Manager().LoadSceneAsync(name); }

Scenes::Operation Scenes::LoadAsync(int buildIndex) { return Manager().LoadSceneAsync(buildIndex); }

Scenes::Operation Scenes::LoadAsync(const std::string& name, ProgressCallback onLoadding, FinishCallback onFinish,
                                    float delayTime) {
  currentSceneName = name;
  return StartWait(Manager().LoadSceneAsync(name), std::move(onLoadding), std::move(onFinish), delayTime);
}

Scenes::Operation Scenes::LoadAsync(int buildIndex, ProgressCallback onLoadding, FinishCallback onFinish,
                                    float delayTime) {
  return StartWait(Manager().LoadSceneAsync(buildIndex), std::move(onLoadding), std::move(onFinish), delayTime);
}

Scenes::Operation Scenes::StartWait(Operation operation, ProgressCallback onLoadding, FinishCallback onFinish,
                                    float delayTime) {
  // Without an operation no routine starts, so neither callback runs and the caller receives the
  // null.
  if (operation) StartCoroutine(WaitLoad(operation, std::move(onLoadding), std::move(onFinish), delayTime));
  return operation;
}

// The parameters are taken by value because the coroutine lives on after the call that starts it;
// references could dangle after the first wait.
engine::Routine Scenes::WaitLoad(Operation operation, ProgressCallback onLoadding, FinishCallback onFinish,
                                 float delayTime) {
  if (delayTime > 0.0f) operation->allowSceneActivation = false;
  while (delayTime > 0.0f) {
    delayTime -= engine::Time::deltaTime();
    // Reports the mean over asyncList, not this operation's own progress, so an empty list reports
    // 1 from the first frame.
    if (onLoadding) onLoadding(PercentLoaded());
    co_await engine::NextFrame();
  }
  operation->allowSceneActivation = true;
  while (!operation->isDone()) co_await engine::NextFrame();
  // The manager has already logged why; the current scene stays and nothing waits on it.
  if (operation->failed()) co_return;
  if (onFinish) onFinish();
}
