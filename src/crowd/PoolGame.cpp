/*
 * Recycles crowd members and pop effects through two queues, so that a hand-out seldom needs a new
 * copy. Init fills both queues; GetMan and DestroyMan then move members out and back, with
 * `pooled_` recording whether a member is idle. A queued reference can resolve to null, and both
 * hand-out loops skip such entries. A stored skin change only updates currentSkin_ here; idle
 * members take it on when GetMan hands them out.
 */
#include "crowd/PoolGame.h"

#include "platform/core/Log.h"
#include "platform/scene/FetchAhead.h"
#include "platform/scene/World.h"
#include "progression/prefs/PrefData.h"
#include "ui/events/EventDispatcher.h"

PoolGame* PoolGame::Ins() {
  if (PoolGame* cached = instance_.get()) return cached;
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  PoolGame* found = world->FindObjectOfType<PoolGame>();
  // A failed search stores null, so the next call searches again.
  instance_ = found;
  return found;
}

void PoolGame::OnEnable() {
  EventDispatcher::Instance().AddListener(EventKey::UPDATE_UI_CHAR, PlainCallback{this, &PoolGame::OnSkinStored});
}

void PoolGame::OnDisable() {
  EventDispatcher::Instance().RemoveListener(EventKey::UPDATE_UI_CHAR, PlainCallback{this, &PoolGame::OnSkinStored});
}

void PoolGame::OnDestroy() {
  // Another pool may have taken over the cache in its own Init; its entry must survive this one's
  // destruction.
  if (instance_.get() == this) instance_ = nullptr;
}

void PoolGame::OnSkinStored() { currentSkin_ = PrefData::CurSKin(); }

void PoolGame::Init() {
  instance_ = this;
  currentSkin_ = PrefData::CurSKin();
  // Members still queued from before lose their idle mark as they leave the queue; otherwise
  // DestroyMan would ignore them from then on.
  while (!mans.empty())
    if (Man* man = mans.pop().get()) man->pooled_ = false;
  for (int i = 0; i < initMan; ++i) {
    Man* man = CreateMan();
    if (!man) break;
    man->gameObject().SetActive(false);
    man->ResetMan();
    man->pooled_ = true;
    mans.push(man);
  }
  // A gate can hand the whole pool out in one frame: the lists they enter are made big enough now.
  if (const Man* original = objMan.get()) world().MakeRoomForCopies(original->gameObject(), initMan);
  engine::GameObject* effectTemplate = objPop.get();
  // A missing template counts as an error only when effects were asked for; either way the loop
  // below is skipped.
  if (!effectTemplate && initEffPop > 0) engine::Debug::LogError("PoolGame: no pop effect template; no effects");
  for (int i = 0; effectTemplate && i < initEffPop; ++i) {
    engine::GameObject* effect = engine::Instantiate(*effectTemplate, &transform());
    if (!effect) break;
    effect->SetActive(false);
    allEff.push(effect);
  }
}

Man* PoolGame::CreateMan() {
  Man* original = objMan.get();
  if (!original) {
    engine::Debug::LogError("PoolGame: no member template");
    return nullptr;
  }
  return engine::Instantiate(*original, &transform());
}

// The members next in the queue are fetched while this one is handed out (a gate hands out
// thousands in turn).
void PoolGame::FetchAhead() const {
  engine::FetchAheadInTurn(
      0, mans.size(), [this](std::size_t j) { mans[j].Prefetch(); },
      [this](std::size_t j) -> const engine::GameObject* {
        const Man* man = mans[j].get();
        return man ? &man->gameObject() : nullptr;
      });
}

Man* PoolGame::GetMan(engine::Transform* parent, const engine::MaterialRef& material, const glm::vec3& position) {
  FetchAhead();
  Man* man = nullptr;
  while (!man && !mans.empty()) man = mans.pop().get();
  if (!man) {
    man = CreateMan();
    if (!man) return nullptr;
    man->gameObject().SetActive(false);
  }
  man->pooled_ = false;
  // A member that comes back wearing skin 2 and goes out again with skin 2 is left as it is; only
  // a changed number reaches OpenSkin.
  man->ShowSkin(currentSkin_);
  if (engine::NavAgent* agent = man->navMeshAgent()) agent->SetEnabled(true);
  man->transform().SetParent(parent, position);
  man->ChangeMaterial(material);
  return man;
}

void PoolGame::DestroyMan(Man* man) {
  // The mark stops a second return of the same member: two queue entries for it would let GetMan
  // give one member to two slots.
  if (!man || man->pooled_) return;
  man->transform().SetParent(&transform());
  man->gameObject().SetActive(false);
  man->ResetMan();
  man->pooled_ = true;
  mans.push(man);
}

engine::GameObject* PoolGame::SpawnEff(engine::Transform* parent) {
  engine::GameObject* effect = nullptr;
  while (!effect && !allEff.empty()) effect = allEff.pop().get();
  // No copy is made when the queue runs dry: with `initEffPop` at 5, a sixth spawn before any
  // DestroyEff gets nullptr, so callers must expect it.
  if (!effect) return nullptr;
  effect->transform().SetParent(parent);
  effect->SetActive(true);
  return effect;
}

void PoolGame::DestroyEff(engine::GameObject* effect) {
  // Effects carry no idle mark, so the caller must hand each one back just once per spawn. It
  // stays under its current parent until SpawnEff moves it.
  if (effect) allEff.push(effect);
}
