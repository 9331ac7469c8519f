/*
 * Checks the object pool: copies of a template are made ahead of time, handed out by Spawn, and
 * taken back by Recycle for reuse. Templates are told apart by pointer, and whether a template has
 * a pool decides if its copies are recorded and kept or simply destroyed. Pools hang off one
 * PoolManager, reached through static calls. The last group of tests covers pools listed on the
 * manager itself, when they are created, and how a second manager passes its list to the first
 * before disappearing.
 */
#include <vector>

#include "support/WorldFixture.h"
#include "ui/pool/PoolManager.h"

using namespace engine;

namespace {

class Marker : public Component {
  ENGINE_COMPONENT(Marker)
 public:
  Marker() = default;
  // The counter is left out of the copy, so it starts again at 0. A defaulted copy constructor
  // would bring the template's count along and spoil the check for copies that never woke.
  Marker(const Marker& other) : Component(other) {}  // copies count their own wake-ups
  int awakes = 0;
  void Awake() override { ++awakes; }
};

class PoolManagerTest : public WorldFixture {
 protected:
  PoolManagerTest() {
    prefab = GameObject::Create("Coin");
    prefab->AddComponent<Marker>();
    otherPrefab = GameObject::Create("Gem");
  }
  GameObject* prefab;
  GameObject* otherPrefab;
};

}  // namespace

TEST_F(PoolManagerTest, CreatePoolFillsInactiveCopiesUnderTheManagerAndRestoresTheTemplate) {
  PoolManager::CreatePool(prefab, 3);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 3);
  EXPECT_TRUE(prefab->activeSelf());
  Transform& manager = PoolManager::Instance()->transform();
  for (GameObject* copy : PoolManager::GetPooled(prefab)) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &manager);
    // A copy that was active even briefly would have counted a wake-up, so zero shows the pool was
    // filled without activating anything, although the template itself is active.
    EXPECT_EQ(copy->GetComponent<Marker>()->awakes, 0);  // never woke while inactive
  }
  // Asking again with a larger size does not top the pool up: it stays at 3.
  PoolManager::CreatePool(prefab, 5);  // the first pool stays
  EXPECT_EQ(PoolManager::CountPooled(prefab), 3);
  EXPECT_EQ(PoolManager::CountAllPooled(), 3);
}

TEST_F(PoolManagerTest, EmptyPoolRecordsSpawnedCopiesAndRecyclesThemIntoIt) {
  // A pool of size 0 still matters: it makes the template known, so spawned copies are recorded
  // and Recycle keeps them. Without a pool they would be destroyed.
  PoolManager::CreatePool(prefab, 0);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 0);
  GameObject* holder = GameObject::Create("Holder");
  GameObject* copy = PoolManager::Spawn(prefab, &holder->transform(), glm::vec3(1, 2, 3));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(PoolManager::IsSpawned(copy));
  EXPECT_EQ(PoolManager::CountSpawned(prefab), 1);
  EXPECT_EQ(copy->transform().parent(), &holder->transform());
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 3));

  PoolManager::Recycle(copy);
  EXPECT_FALSE(PoolManager::IsSpawned(copy));
  EXPECT_EQ(PoolManager::CountPooled(prefab), 1);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &PoolManager::Instance()->transform());

  // The second spawn uses a new position and rotation, to show that a reused object doesn't keep
  // the values from its previous use.
  const glm::quat turned = Transform::EulerToQuat(glm::vec3(0, 90, 0));
  GameObject* again = PoolManager::Spawn(prefab, &holder->transform(), glm::vec3(4, 5, 6), turned);
  EXPECT_EQ(again, copy);  // the same object, reused
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().localPosition(), glm::vec3(4, 5, 6));
  // The dot product of two unit quaternions is 1 when they are the same rotation, which avoids
  // comparing four rounded components one by one.
  EXPECT_NEAR(glm::dot(again->transform().localRotation(), turned), 1.0f, 1e-5f);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 0);
}

TEST_F(PoolManagerTest, ObjectsNotSpawnedThroughAPoolAreDestroyedByRecycle) {
  GameObject* stranger = GameObject::Create("Stranger");
  Ref<GameObject> strangerRef(stranger);
  PoolManager::Recycle(stranger);
  // No frame has run since Recycle, so the object is destroyed at once rather than at the end of a
  // frame.
  EXPECT_FALSE(strangerRef);

  GameObject* plainCopy = PoolManager::Spawn(otherPrefab);  // no pool: a plain copy
  ASSERT_NE(plainCopy, nullptr);
  EXPECT_FALSE(PoolManager::IsSpawned(plainCopy));
  Ref<GameObject> plainRef(plainCopy);
  PoolManager::Recycle(plainCopy);
  EXPECT_FALSE(plainRef);
  EXPECT_EQ(PoolManager::CountPooled(otherPrefab), 0);
}

TEST_F(PoolManagerTest, RecycleAllOfATemplateLeavesOtherTemplatesSpawned) {
  PoolManager::CreatePool(prefab, 2);
  PoolManager::CreatePool(otherPrefab, 1);
  GameObject* a = PoolManager::Spawn(prefab);
  GameObject* b = PoolManager::Spawn(prefab);
  GameObject* c = PoolManager::Spawn(prefab);  // pool empty: a new copy, still recorded
  GameObject* gem = PoolManager::Spawn(otherPrefab);
  EXPECT_EQ(PoolManager::CountSpawned(prefab), 3);

  // The pool started with 2 objects but takes back 3, since a copy made when it ran empty is
  // returned like the others.
  PoolManager::RecycleAll(prefab);
  EXPECT_EQ(PoolManager::CountSpawned(prefab), 0);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 3);
  EXPECT_TRUE(PoolManager::IsSpawned(gem));
  EXPECT_EQ(PoolManager::GetPooled(prefab), (std::vector<GameObject*>{a, b, c}));  // hand-out order

  PoolManager::RecycleAll();
  EXPECT_FALSE(PoolManager::IsSpawned(gem));
  // Three coins and one gem are back in their pools.
  EXPECT_EQ(PoolManager::CountAllPooled(), 4);
}

TEST_F(PoolManagerTest, CopiesDestroyedWhilePooledOrSpawnedAreSkipped) {
  PoolManager::CreatePool(prefab, 2);
  // A snapshot by value: it keeps both addresses for comparison while the pool itself changes.
  std::vector<GameObject*> pooled = PoolManager::GetPooled(prefab);
  Destroy(pooled[0]);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 1);
  // The destroyed object was first in line, so Spawn has to pass over it and hand out the next
  // live one.
  EXPECT_EQ(PoolManager::Spawn(prefab), pooled[1]);

  Destroy(pooled[1]);  // destroyed while spawned
  EXPECT_EQ(PoolManager::CountSpawned(prefab), 0);
  // Nothing usable is left in the pool, so a new copy is made, and it is still recorded as
  // spawned.
  GameObject* fresh = PoolManager::Spawn(prefab);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(PoolManager::IsSpawned(fresh));
}

TEST_F(PoolManagerTest, ListsAppendOnRequestAndDestroyAllEmptiesThePool) {
  PoolManager::CreatePool(prefab, 2);
  PoolManager::CreatePool(otherPrefab, 1);
  std::vector<GameObject*> list;
  PoolManager::GetPooled(prefab, list);
  // The last argument asks for the results to be added: 2 + 1 = 3 entries. Without it, as in the
  // next call, the list is cleared first and ends with 1.
  PoolManager::GetPooled(otherPrefab, list, true);
  EXPECT_EQ(list.size(), 3u);
  PoolManager::GetPooled(otherPrefab, list);
  EXPECT_EQ(list.size(), 1u);

  GameObject* spawned = PoolManager::Spawn(prefab);
  EXPECT_EQ(PoolManager::GetSpawned(prefab), std::vector<GameObject*>{spawned});
  // Covers copies still in use as well as those waiting in the pool, while the other template's
  // pool is untouched.
  PoolManager::DestroyAll(prefab);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 0);
  EXPECT_EQ(PoolManager::CountSpawned(prefab), 0);
  EXPECT_EQ(PoolManager::CountPooled(otherPrefab), 1);
}

TEST_F(PoolManagerTest, NullTemplatesAreRefusedWithAnError) {
  LogCapture log;
  // The casts choose the GameObject overload, since a bare nullptr doesn't say which pointer type
  // is meant.
  PoolManager::CreatePool(static_cast<GameObject*>(nullptr), 2);
  EXPECT_EQ(PoolManager::Spawn(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(log.Count("[PoolManager]"), 2);
}

TEST_F(PoolManagerTest, ComponentFormsAnswerTheSameComponentOfTheCopy) {
  auto* marker = prefab->GetComponent<Marker>();
  PoolManager::CreatePool(marker, 1);
  // Takes the component on the template and returns its counterpart on the copy. The pool belongs
  // to the whole object, which is why the count at the end is asked for by prefab.
  Marker* spawned = PoolManager::Spawn(marker, glm::vec3(0, 1, 0));
  ASSERT_NE(spawned, nullptr);
  EXPECT_NE(spawned, marker);
  EXPECT_TRUE(PoolManager::IsSpawned(&spawned->gameObject()));
  PoolManager::Recycle(spawned);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 1);
}

// --- Start-up pools ---------------------------------------------------------------------------

namespace {
// A manager given its editor data before it wakes. A second manager is gone once this returns.
Ref<GameObject> ManagerWith(StartupPoolMode mode, GameObject* prefab, int size) {
  GameObject* object = GameObject::Create("Pools");
  object->SetActive(false);  // fields first, then wake it
  auto* manager = object->AddComponent<PoolManager>();
  manager->startupPoolMode = mode;
  manager->startupPools.push_back({size, prefab});
  // Taken before waking the object, because a second manager is destroyed during SetActive and the
  // raw pointer would then dangle.
  Ref<GameObject> handle(object);
  object->SetActive(true);
  return handle;
}
}  // namespace

TEST_F(PoolManagerTest, StartupPoolsAreCreatedWhenTheirModeSays) {
  ManagerWith(StartupPoolMode::Awake, prefab, 2);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 2);
}

TEST_F(PoolManagerTest, FirstFrameAndManualStartupPools) {
  Ref<GameObject> object = ManagerWith(StartupPoolMode::Start, prefab, 2);
  // In Start mode the pool doesn't exist until the first frame has run.
  EXPECT_EQ(PoolManager::CountPooled(prefab), 0);
  Frames(1);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 2);
  // Removes this manager so that the next one becomes the active manager instead of handing its
  // list over.
  Destroy(object.get());

  ManagerWith(StartupPoolMode::CallManually, otherPrefab, 1);
  Frames(2);
  EXPECT_EQ(PoolManager::CountPooled(otherPrefab), 0);
  PoolManager::CreateStartupPools();
  PoolManager::CreateStartupPools();  // once per manager
  EXPECT_EQ(PoolManager::CountPooled(otherPrefab), 1);
}

TEST_F(PoolManagerTest, ASecondManagerHandsItsStartupPoolsToTheFirst) {
  Ref<GameObject> firstObject = ManagerWith(StartupPoolMode::Start, prefab, 1);
  PoolManager* first = PoolManager::Instance();
  ASSERT_EQ(&first->gameObject(), firstObject.get());

  // Neither manager has had its first frame, so the second list is merged into the first and waits
  // there: 2 entries now, and both pools after the frame.
  Ref<GameObject> secondObject = ManagerWith(StartupPoolMode::Start, otherPrefab, 2);  // before the first's frame
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(first->startupPools.size(), 2u);
  Frames(1);
  EXPECT_EQ(PoolManager::Instance(), first);
  EXPECT_EQ(PoolManager::CountPooled(prefab), 1);
  EXPECT_EQ(PoolManager::CountPooled(otherPrefab), 2);

  // The first manager's start-up pools exist already: a late hand-over is created at once.
  GameObject* third = GameObject::Create("Third");
  ManagerWith(StartupPoolMode::CallManually, third, 1);
  EXPECT_EQ(PoolManager::CountPooled(third), 1);
  // The late pool was built directly and not added to the list, which still has the 2 earlier
  // entries.
  EXPECT_EQ(first->startupPools.size(), 2u);

  // The template already has a pool of 1, so the request for 4 changes nothing, as with a repeated
  // CreatePool.
  ManagerWith(StartupPoolMode::Awake, third, 4);  // mode 0 hand-over: made now, existing pool kept
  EXPECT_EQ(PoolManager::CountPooled(third), 1);
}
