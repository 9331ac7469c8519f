#pragma once
// A pool that a PoolManager creates at start-up: `size` inactive copies of `prefab`.
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"

struct StartupPool {
  int size = 0;
  engine::Ref<engine::GameObject> prefab;
};

// When a manager creates its start-up pools: when it is created, at its first frame, or only
// when CreateStartupPools is called.
enum class StartupPoolMode { Awake = 0, Start = 1, CallManually = 2 };
