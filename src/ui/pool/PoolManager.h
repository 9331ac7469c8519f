#pragma once
// A keyed pool of scene objects: copies of a template ("prefab") are handed out by Spawn and
// taken back by Recycle instead of being destroyed. Pooled copies wait inactive under the
// manager's object, which survives scene loads. Every operation is static and works on the one
// manager (created on first use). Main thread only.
//
//   PoolManager::CreatePool(cameraPrefab, 1);
//   GameObject* camera = PoolManager::Spawn(cameraPrefab, holder, offset);
//   PoolManager::Recycle(camera);
//
// Placement: Spawn sets the copy's parent, then its local position and rotation; the copy keeps
// the template's local scale.
//
// Copies (or templates) destroyed by someone else are simply forgotten: Spawn skips destroyed
// pooled copies, and the counts and lists only report live objects.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "ui/pool/StartupPool.h"
#include "ui/singletons/SingletonFree.h"

class PoolManager : public SingletonFreeAlive<PoolManager> {
  ENGINE_COMPONENT(PoolManager)
 public:
  using GameObject = engine::GameObject;
  using Transform = engine::Transform;

  // --- Editor data -------------------------------------------------------------------------
  StartupPoolMode startupPoolMode = StartupPoolMode::Awake;
  std::vector<StartupPool> startupPools;

  // --- State -------------------------------------------------------------------------------
  struct Pool {
    engine::Ref<GameObject> prefab;  // tells a pool of a destroyed template from a new one
    std::deque<engine::Ref<GameObject>> copies;
  };
  struct Spawned {
    engine::Ref<GameObject> copy;
    GameObject* prefab;
    uint64_t order;  // hand-out order, so that the recycle-all operations are repeatable
  };
  std::unordered_map<GameObject*, Pool> pooledObjects;   // template -> inactive copies
  std::unordered_map<GameObject*, Spawned> spawnedObjects;  // live copy -> its template
  bool startupPoolsCreated = false;
  static inline std::vector<GameObject*> tempList;  // scratch list of the recycle-all operations

  PoolManager() = default;
  // Copies take the editor data only.
  void Fields(auto& v) { v(startupPoolMode, startupPools); }

  // --- Pools -------------------------------------------------------------------------------
  // Creates an empty pool for `prefab` when it has none; with initialPoolSize > 0, fills it with
  // that many inactive copies (the template is briefly made inactive so copies do not wake).
  // A second call for the same template keeps the first pool. Null is refused with an error.
  static void CreatePool(GameObject* prefab, int initialPoolSize);
  template <class T>
  static void CreatePool(T* prefab, int initialPoolSize) {
    CreatePool(prefab ? &prefab->gameObject() : nullptr, initialPoolSize);
  }
  // Creates every start-up pool once (in list order); later calls do nothing. Mode
  // CallManually relies on it.
  static void CreateStartupPools();

  // --- Spawn -------------------------------------------------------------------------------
  // A copy of `prefab` under `parent` (none: a root of the active scene) at the local position
  // and rotation given. With a pool: a pooled copy made active, or a new copy when the pool is
  // empty; both are recorded as spawned. Without a pool: a plain copy, not recorded.
  // Null template: an error line and nullptr. Cost: one lookup; a copy when the pool is empty.
  static GameObject* Spawn(GameObject* prefab, Transform* parent, const glm::vec3& position,
                           const glm::quat& rotation);
  static GameObject* Spawn(GameObject* prefab, Transform* parent, const glm::vec3& position) {
    return Spawn(prefab, parent, position, glm::quat(1, 0, 0, 0));
  }
  static GameObject* Spawn(GameObject* prefab, const glm::vec3& position, const glm::quat& rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  static GameObject* Spawn(GameObject* prefab, const glm::vec3& position) {
    return Spawn(prefab, nullptr, position, glm::quat(1, 0, 0, 0));
  }
  static GameObject* Spawn(GameObject* prefab) { return Spawn(prefab, nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0)); }
  // Component forms: spawn the component's object, answer the same component of the copy.
  template <class T, class... Placement>
    requires std::derived_from<T, engine::Component>
  static T* Spawn(T* prefab, Placement&&... placement) {
    GameObject* copy = Spawn(prefab ? &prefab->gameObject() : nullptr, std::forward<Placement>(placement)...);
    return copy ? copy->GetComponent<T>() : nullptr;
  }

  // --- Recycle -----------------------------------------------------------------------------
  // A spawned copy goes back to its pool: under the manager's object, inactive. Anything else
  // is destroyed. Null is ignored.
  static void Recycle(GameObject* obj);
  template <class T>
    requires std::derived_from<T, engine::Component>
  static void Recycle(T* obj) {
    Recycle(obj ? &obj->gameObject() : nullptr);
  }
  // Every spawned copy of `prefab` (all spawned copies without an argument), in hand-out order.
  static void RecycleAll(GameObject* prefab);
  static void RecycleAll();

  // --- Queries -----------------------------------------------------------------------------
  static bool IsSpawned(GameObject* obj);
  static int CountPooled(GameObject* prefab);
  static int CountSpawned(GameObject* prefab);
  static int CountAllPooled();
  // Fill `list` (emptied first unless appendList) with the pooled / spawned copies of prefab.
  static std::vector<GameObject*>& GetPooled(GameObject* prefab, std::vector<GameObject*>& list, bool appendList = false);
  static std::vector<GameObject*> GetPooled(GameObject* prefab);
  static std::vector<GameObject*>& GetSpawned(GameObject* prefab, std::vector<GameObject*>& list, bool appendList = false);
  static std::vector<GameObject*> GetSpawned(GameObject* prefab);

  // --- Destroy -----------------------------------------------------------------------------
  // Destroys every pooled copy of `prefab`; the (now empty) pool stays.
  static void DestroyPooled(GameObject* prefab);
  // RecycleAll(prefab), then DestroyPooled(prefab).
  static void DestroyAll(GameObject* prefab);

  // --- Hooks -------------------------------------------------------------------------------
  // Registers the first manager; a later one hands its start-up pools to it and removes itself.
  void Awake() override;
  void Start() override;

 private:
  Pool* FindPool(GameObject* prefab);
  Spawned* FindSpawned(GameObject* obj);
  void MakePool(GameObject* prefab, int initialPoolSize);
  void MakeStartupPools();
  void AdoptStartupPools(PoolManager& from);
  void CollectSpawned(GameObject* prefab, std::vector<GameObject*>& list);
  void RecycleOne(GameObject* obj);

  uint64_t nextOrder_ = 0;
};
