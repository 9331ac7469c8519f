/*
 * Keeps two maps on the one manager: inactive copies queued by template, and handed-out copies
 * recorded with their template and order. Spawn moves a copy from a queue into the records and
 * Recycle moves it back, so a template needs a pool before Spawn for its copies to be reusable.
 * Map keys are raw addresses that can outlive their objects, so lookups compare the key with the
 * engine handle stored beside it before using an entry. Start-up pools of duplicate managers are
 * merged into the registered one.
 */
#include "ui/pool/PoolManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

using engine::GameObject;
using engine::Transform;

// --- Hooks -------------------------------------------------------------------------------------

void PoolManager::Awake() {
  PoolManager* existing = RegisteredInstance();
  // The two can be equal: a lookup through Instance() may find and register this manager before it
  // wakes, and then registration is not repeated.
  if (existing && existing != this) {
    existing->AdoptStartupPools(*this);
    RetireObject(gameObject());
    return;
  }
  if (!existing) Register(this);
  if (startupPoolMode == StartupPoolMode::Awake) MakeStartupPools();
}

void PoolManager::Start() {
  // A retired duplicate must not build pools here, since the static operations work on the
  // registered manager's maps.
  if (startupPoolMode == StartupPoolMode::Start && RegisteredInstance() == this) MakeStartupPools();
}

// The instance creates the newcomer's pools at once when the newcomer asks for them at creation,
// or when its own start-up pools already exist (they would otherwise never be created);
// otherwise it adds them to its list, to be created with its own.
void PoolManager::AdoptStartupPools(PoolManager& from) {
  const bool now = from.startupPoolMode == StartupPoolMode::Awake || startupPoolsCreated;
  for (const StartupPool& pool : from.startupPools) {
    if (now) MakePool(pool.prefab.get(), pool.size);
    else startupPools.push_back(pool);
  }
}

void PoolManager::MakeStartupPools() {
  if (startupPoolsCreated) return;
  // Set before the loop, so a manager that wakes while copies are being made has its pools created
  // at once instead of joining this list.
  startupPoolsCreated = true;
  for (size_t i = 0; i < startupPools.size(); ++i) MakePool(startupPools[i].prefab.get(), startupPools[i].size);
}

void PoolManager::CreateStartupPools() { Instance()->MakeStartupPools(); }

// --- Pools -------------------------------------------------------------------------------------

PoolManager::Pool* PoolManager::FindPool(GameObject* prefab) {
  auto it = pooledObjects.find(prefab);
  if (it == pooledObjects.end()) return nullptr;
  if (it->second.prefab.get() != prefab) {  // that template was destroyed; the address is reused
    for (auto& copy : it->second.copies) engine::Destroy(copy.get());
    pooledObjects.erase(it);
    return nullptr;
  }
  return &it->second;
}

PoolManager::Spawned* PoolManager::FindSpawned(GameObject* obj) {
  auto it = spawnedObjects.find(obj);
  if (it == spawnedObjects.end()) return nullptr;
  if (it->second.copy.get() != obj) {  // destroyed while spawned
    spawnedObjects.erase(it);
    return nullptr;
  }
  return &it->second;
}

void PoolManager::MakePool(GameObject* prefab, int initialPoolSize) {
  if (!prefab) {
    engine::Debug::LogError("[PoolManager] CreatePool: no template given");
    return;
  }
  if (FindPool(prefab)) return;
  Pool& pool = pooledObjects[prefab];
  pool.prefab = prefab;
  // A pool with no copies still has an effect: Spawn records copies only for templates that have
  // one, and Recycle destroys unrecorded objects.
  if (initialPoolSize <= 0) return;
  const bool wasActive = prefab->activeSelf();
  prefab->SetActive(false);
  while (static_cast<int>(pool.copies.size()) < initialPoolSize)
    pool.copies.emplace_back(engine::Instantiate(*prefab, &transform()));
  prefab->SetActive(wasActive);
}

void PoolManager::CreatePool(GameObject* prefab, int initialPoolSize) { Instance()->MakePool(prefab, initialPoolSize); }

// --- Spawn and recycle ---------------------------------------------------------------------------

GameObject* PoolManager::Spawn(GameObject* prefab, Transform* parent, const glm::vec3& position,
                               const glm::quat& rotation) {
  if (!prefab) {
    engine::Debug::LogError("[PoolManager] Spawn: no template given");
    return nullptr;
  }
  PoolManager& self = *Instance();
  Pool* pool = self.FindPool(prefab);
  GameObject* copy = nullptr;
  if (pool) {
    // Takes from the front while recycling adds at the back, so the copy that waited longest goes
    // first. Dead handles are dropped on the way: a queue of dead, A, B yields A and leaves B.
    while (!pool->copies.empty() && !copy) {
      GameObject* candidate = pool->copies.front().get();
      pool->copies.pop_front();
      if (candidate && !candidate->isDestroying()) copy = candidate;
    }
  }
  const bool fromPool = copy != nullptr;
  if (!copy) copy = engine::Instantiate(*prefab, parent);
  if (!copy) return nullptr;
  if (fromPool) copy->transform().SetParent(parent, false);
  copy->transform().SetLocalPositionAndRotation(position, rotation);
  // Activated last, so the copy is already parented and placed when it becomes active.
  if (fromPool) copy->SetActive(true);
  // Assignment also overwrites a stale record left at the same address by a destroyed copy.
  if (pool) self.spawnedObjects[copy] = {copy, prefab, self.nextOrder_++};
  return copy;
}

void PoolManager::RecycleOne(GameObject* obj) {
  Spawned* spawned = FindSpawned(obj);
  if (!spawned) {
    engine::Destroy(obj);
    return;
  }
  // Read before the erase, which ends the record's life. The address serves only as a lookup key,
  // so the template itself may already be gone.
  GameObject* prefab = spawned->prefab;
  // With the record gone, a second Recycle of the same copy destroys it; Spawn later skips the
  // dead handle in the queue.
  spawnedObjects.erase(obj);
  Pool* pool = FindPool(prefab);
  if (!pool) {  // its template is gone: nothing will spawn it again
    engine::Destroy(obj);
    return;
  }
  pool->copies.emplace_back(obj);
  obj->transform().SetParent(&transform(), false);
  obj->SetActive(false);
}

void PoolManager::Recycle(GameObject* obj) {
  if (obj) Instance()->RecycleOne(obj);
}

void PoolManager::CollectSpawned(GameObject* prefab, std::vector<GameObject*>& list) {
  std::vector<const Spawned*> matches;
  for (auto& [copy, spawned] : spawnedObjects)
    if ((!prefab || spawned.prefab == prefab) && spawned.copy.get() == copy) matches.push_back(&spawned);
  // Hash map iteration has no useful order, so matches are sorted by hand-out number: 7, 2, 5
  // becomes 2, 5, 7.
  std::sort(matches.begin(), matches.end(), [](const Spawned* a, const Spawned* b) { return a->order < b->order; });
  for (const Spawned* spawned : matches) list.push_back(spawned->copy.get());
}

void PoolManager::RecycleAll(GameObject* prefab) {
  // Null would make CollectSpawned match every template, so it stops here.
  if (!prefab) return;
  PoolManager& self = *Instance();
  tempList.clear();
  self.CollectSpawned(prefab, tempList);
  // Walks a snapshot, because RecycleOne erases from spawnedObjects and would break a loop over
  // the map itself.
  for (GameObject* obj : tempList) self.RecycleOne(obj);
  tempList.clear();
}

void PoolManager::RecycleAll() {
  PoolManager& self = *Instance();
  tempList.clear();
  self.CollectSpawned(nullptr, tempList);
  for (GameObject* obj : tempList) self.RecycleOne(obj);
  tempList.clear();
}

// --- Queries -----------------------------------------------------------------------------------

bool PoolManager::IsSpawned(GameObject* obj) { return obj && Instance()->FindSpawned(obj); }

int PoolManager::CountPooled(GameObject* prefab) {
  Pool* pool = Instance()->FindPool(prefab);
  if (!pool) return 0;
  return static_cast<int>(std::count_if(pool->copies.begin(), pool->copies.end(), [](const auto& c) { return c.get(); }));
}

int PoolManager::CountSpawned(GameObject* prefab) {
  int count = 0;
  // Checks handles itself rather than calling FindSpawned, which erases dead records and would
  // disturb this loop.
  for (auto& [copy, spawned] : Instance()->spawnedObjects)
    if (spawned.prefab == prefab && spawned.copy.get() == copy) ++count;
  return count;
}

int PoolManager::CountAllPooled() {
  int count = 0;
  for (auto& [prefab, pool] : Instance()->pooledObjects)
    if (pool.prefab.get() == prefab)
      for (const auto& copy : pool.copies) count += copy.get() ? 1 : 0;
  return count;
}

std::vector<GameObject*>& PoolManager::GetPooled(GameObject* prefab, std::vector<GameObject*>& list, bool appendList) {
  if (!appendList) list.clear();
  if (Pool* pool = Instance()->FindPool(prefab))
    for (const auto& copy : pool->copies)
      if (GameObject* live = copy.get()) list.push_back(live);
  return list;
}

std::vector<GameObject*> PoolManager::GetPooled(GameObject* prefab) {
  std::vector<GameObject*> list;
  GetPooled(prefab, list, true);
  return list;
}

std::vector<GameObject*>& PoolManager::GetSpawned(GameObject* prefab, std::vector<GameObject*>& list, bool appendList) {
  if (!appendList) list.clear();
  if (prefab) Instance()->CollectSpawned(prefab, list);
  return list;
}

std::vector<GameObject*> PoolManager::GetSpawned(GameObject* prefab) {
  std::vector<GameObject*> list;
  GetSpawned(prefab, list, true);
  return list;
}

// --- Destroy -----------------------------------------------------------------------------------

void PoolManager::DestroyPooled(GameObject* prefab) {
  Pool* pool = Instance()->FindPool(prefab);
  if (!pool) return;
  for (const auto& copy : pool->copies) engine::Destroy(copy.get());
  pool->copies.clear();
}

void PoolManager::DestroyAll(GameObject* prefab) {
  // Recycling first puts the spawned copies in the queue that DestroyPooled then empties.
  RecycleAll(prefab);
  DestroyPooled(prefab);
}
