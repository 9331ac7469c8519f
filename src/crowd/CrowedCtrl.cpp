#include "crowd/CrowedCtrl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "crowd/CheckPos.h"
#include "crowd/IObsBossFinal.h"
#include "crowd/ManGiant.h"
#include "crowd/PathFollower.h"
#include "crowd/Player.h"
#include "crowd/PoolGame.h"
#include "flow/GameMananger.h"
#include "flow/content/Tuning.h"
#include "platform/core/Log.h"
#include "platform/core/RoomAhead.h"
#include "platform/input/Input.h"
#include "platform/scene/FetchAhead.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "progression/prefs/PrefData.h"
#include "seams/Seams.h"

namespace {

constexpr float kDeathEffectHeight = 0.5f;
constexpr float kTwoPi = 6.28318530717958647692f;

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 gap = to - from;
  const float distance = glm::length(gap);
  if (distance <= maxStep || distance == 0.0f) return to;
  return from + gap * (maxStep / distance);
}

}  // namespace

CrowedCtrl* CrowedCtrl::Ins = nullptr;

// --- Lifecycle -----------------------------------------------------------------------------------

void CrowedCtrl::Start() {
  Ins = this;
  Seams::Get().crowd.Plug(*this);
  if (PoolGame* pool = poolGame ? poolGame.get() : PoolGame::Ins()) pool->Init();
  else engine::Debug::LogError("CrowedCtrl: no member pool; the crowd cannot grow");
  ChangeSkin(PrefData::CurSKin());
  ShowAmountLabel(false);
  if (Man* memberTemplate = objMan.get()) memberTemplate->gameObject().SetActive(false);
  if (CircleMan* ringTemplate = objCircleMan.get()) ringTemplate->gameObject().SetActive(false);
  AddRing(1, 0.0f);
  if (PoolGame* pool = poolGame ? poolGame.get() : PoolGame::Ins())
    PrepareRingsFor(std::min(pool->initMan, Tuning::Get().crowd.largest));
  IncreCrowed(GameMananger::Ins ? GameMananger::Ins->GetRunnerInit() : 1);
  ApplyColor();
  UpdateUI();
  PlayAnim(TypeAnimLitte::Run);
}

// The slot holds the crowd that started last, which is `Ins`; each answer reads `Ins` as well,
// so a crowd that is no longer `Ins` answers for the one that is.
int CrowedCtrl::LevelDiamonds() { return Ins ? Ins->diamond : 0; }

void CrowedCtrl::RevealAmountLabel() {
  if (Ins) Ins->ShowAmountLabel(true);
}

void CrowedCtrl::StartSteering() {
  if (Player::Ins) Player::Ins->StartPlayer();
}

void CrowedCtrl::OnDestroy() {
  if (Ins != this) return;
  Ins = nullptr;
  Seams::Get().crowd.Unplug(*this);
}

// Steering first, then the encounter routine, a compaction move, or the path step with the
// development keys: exactly one of the three moves the crowd in a frame.
void CrowedCtrl::Update() {
  if (!GameMananger::isAvailGame()) return;
  if (Player* steering = moveFollowFigure.get()) steering->UpdateMove();
  if (actionUpdate.IsSet()) {
    actionUpdate.Invoke();
    return;
  }
  if (ActionSortUpdate.IsSet()) {
    ActionSortUpdate.Invoke();
    return;
  }
  PathFollowStep();
  ReadDevelopmentKeys();
}

void CrowedCtrl::PathFollowStep() {
  if (PathFollower* follower = pathFollower.get()) follower->Advance(engine::Time::deltaTime());
  UpdateMoveCrowed();
}

// Keyboard only: a phone has none of these keys.
void CrowedCtrl::ReadDevelopmentKeys() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::Space)) SortMan();
  if (Input::GetKeyDown(Key::A)) {
    if (IObsBossFinal* boss = world().FindObjectOfType<IObsBossFinal>()) Seams::Get().finalFight->GroupCrowdMan(*this, *boss);
  }
  if (Input::GetKeyDown(Key::B)) IncreCrowed(5);
  if (Input::GetKeyDown(Key::C)) DecreCrowed(10);
  if (Input::GetKeyDown(Key::K)) SortCrowed();
  if (Input::GetKeyDown(Key::R)) PlayAnim(TypeAnimLitte::Run);
}

// --- Rings -----------------------------------------------------------------------------------------

void CrowedCtrl::AddCrowned() {
  const int k = static_cast<int>(allCircleMan.size());
  AddRing(k * cAmountPerCircleMan, cRadius * static_cast<float>(k));
}

CircleMan* CrowedCtrl::MakeRing(int number) {
  CircleMan* ring = nullptr;
  if (CircleMan* ringTemplate = objCircleMan.get()) {
    ring = engine::Instantiate(*ringTemplate, &transform());
  } else {
    ring = engine::GameObject::Create("Circle", &transform())->AddComponent<CircleMan>();
  }
  if (ring) ring->gameObject().SetName("Circle " + std::to_string(number));
  return ring;
}

void CrowedCtrl::AddRing(int amountMan, float radius) {
  const int k = static_cast<int>(allCircleMan.size());
  CircleMan* ring = nullptr;
  if (!spareCircles_.empty()) {
    ring = spareCircles_.back();
    spareCircles_.pop_back();
  } else {
    ring = MakeRing(k);
  }
  if (!ring) return;
  std::string name = "Circle " + std::to_string(k);
  if (ring->gameObject().name() != name) ring->gameObject().SetName(std::move(name));
  ring->gameObject().SetActive(true);
  ring->radius = radius;
  ring->amountMan = amountMan;
  const int base = GetMaxAmountManCurr();
  allCircleMan.push_back(ring);
  const std::optional<SlotRows> rows = RowsFor(radius, base);
  // A ring taken again where it stood before keeps its slots as they are; a dropped ring's
  // slots hold no member (RetireRing frees them), nor do a new ring's.
  if (rows && ring->KeepRows(*rows, base)) return;
  if (rows) ring->Init(*rows, base);
  else ring->Init(base);
}

// Rows across the ground, filled from the middle outwards, one behind the other from just
// behind the widest ring that fits, for a ring of `radius` whose first slot is slot
// `firstOrder` of the formation (none when the ring fits). The spacing gives each slot the ground
// a ring slot has (2 pi cRadius^2 / cAmountPerCircleMan), so the crowd is as dense in the rows as
// in the rings. The slots keep their ring and their order; only where they stand changes.
std::optional<SlotRows> CrowedCtrl::RowsFor(float radius, int firstOrder) const {
  const float room = standHalfWidth - cRadius;  // a member's width from the edge
  if (!(standHalfWidth > 0.0f) || !(cRadius > 0.0f) || cAmountPerCircleMan < 1 || room <= 0.0f) return std::nullopt;
  if (radius <= room) return std::nullopt;
  const int widest = static_cast<int>(room / cRadius);  // the last ring that fits
  const int inRings = 1 + cAmountPerCircleMan * widest * (widest + 1) / 2;
  const float spacing = cRadius * std::sqrt(kTwoPi / static_cast<float>(cAmountPerCircleMan));
  SlotRows rows;
  rows.firstPlace = firstOrder - inRings;
  rows.columns = 1 + 2 * static_cast<int>(room / spacing);
  rows.spacing = spacing;
  rows.front = -(static_cast<float>(widest) * cRadius + spacing);
  return rows;
}

// The rings a crowd of `members` would need beyond those made so far, made now with their slot
// objects (inactive, not laid out: AddRing lays a ring out, with its random shake, when it
// takes it) and kept below the dropped rings, outermost at the bottom; and room in the member
// list. Called when the level starts with the pool's size, so a big gate later finds its
// formation made, as it finds its members made.
void CrowedCtrl::PrepareRingsFor(int members) {
  if (cAmountPerCircleMan < 1) return;
  int number = static_cast<int>(allCircleMan.size() + spareCircles_.size());
  int capacity = GetMaxAmountManCurr();
  for (const CircleMan* spare : spareCircles_) capacity += static_cast<int>(spare->checkPos.size());
  std::vector<CircleMan*> made;
  while (members >= capacity) {
    CircleMan* ring = MakeRing(number);
    if (!ring) break;
    ring->gameObject().SetActive(false);
    ring->MakeSlots(number * cAmountPerCircleMan);
    made.push_back(ring);
    capacity += number * cAmountPerCircleMan;
    ++number;
  }
  spareCircles_.insert(spareCircles_.begin(), made.rbegin(), made.rend());
  engine::MakeRoomUpTo(allMan, static_cast<size_t>(std::max(members, 0)));
}

// Dropped rings are kept, inactive, and handed out again from the innermost one: rings only
// ever leave from the outside and come back from the inside, so the top of the stack is always
// the ring number the next AddCrowned makes.
void CrowedCtrl::RetireRing(CircleMan* ring) {
  ring->ClearSlots();
  if (!ring->checkPos.empty()) SlotFreed(*ring->checkPos.front());
  ring->gameObject().SetActive(false);
  spareCircles_.push_back(ring);
}

int CrowedCtrl::GetMaxAmountManCurr() const {
  int capacity = 0;
  for (const CircleMan* ring : allCircleMan) capacity += ring->amountMan;
  return capacity;
}

bool CrowedCtrl::GrowCapacityFor(int count) {
  if (count < GetMaxAmountManCurr()) return true;
  if (cAmountPerCircleMan < 1) {
    engine::Debug::LogError("CrowedCtrl: cAmountPerCircleMan is " + std::to_string(cAmountPerCircleMan) +
                            "; rings cannot grow");
    return false;
  }
  while (count >= GetMaxAmountManCurr()) AddCrowned();
  return true;
}

// --- Growing ---------------------------------------------------------------------------------------

Man* CrowedCtrl::TakeMember(PoolGame* pool, const glm::vec3& position) {
  if (!pool) {
    engine::Debug::LogError("CrowedCtrl: no member pool; no member added");
    return nullptr;
  }
  return pool->GetMan(&transform(), material, position);
}

// Members the crowd may still take before it reaches the tuned largest size.
int CrowedCtrl::RoomLeft() const { return std::max(0, Tuning::Get().crowd.largest - GetAmountmanCurr()); }

// Walks the slots ring by ring from the first one that may be free, calling fill(slot, at) on
// each empty one, `at` its world position, until `amount` were filled; fill returns false to
// stop early (no member came). Every slot before freeFrom_ holds a member, so a crowd growing by
// one does not read every slot of a big formation. Each ring's placement is read once.
template <class Fill>
void CrowedCtrl::FillFreeSlots(int amount, Fill&& fill) {
  if (amount <= 0) return;
  int added = 0;
  int base = 0;  // ordinal of the ring's first slot
  for (CircleMan* ring : allCircleMan) {
    const int slots = static_cast<int>(ring->checkPos.size());
    const int first = std::max(freeFrom_ - base, 0);
    if (first >= slots) {
      base += slots;
      continue;
    }
    const glm::mat4 toWorld = ring->gameObject().transform().localToWorldMatrix();
    for (int a = first; a < slots; ++a) {
      CheckPos* slot = ring->checkPos[a];
      if (slot->holder()) continue;
      const glm::vec3 at(toWorld * glm::vec4(ring->LocalPlace(static_cast<size_t>(a)), 1.0f));
      if (!fill(*slot, at)) {
        freeFrom_ = base + a;
        return;
      }
      if (++added >= amount) {
        freeFrom_ = base + a + 1;
        return;
      }
    }
    base += slots;
  }
  freeFrom_ = base;
}

void CrowedCtrl::SlotFreed(const CheckPos& slot) { freeFrom_ = std::min(freeFrom_, std::max(slot.order, 0)); }

void CrowedCtrl::IncreCrowed(int amount) {
  amount = std::min(amount, RoomLeft());
  GrowCapacityFor(GetAmountmanCurr() + amount);
  PoolGame* pool = poolGame ? poolGame.get() : PoolGame::Ins();
  const glm::vec3 spawn = objMan ? objMan->transform().position() : transform().position();
  const glm::vec3 centre = transform().position();
  FillFreeSlots(amount, [&](CheckPos& slot, const glm::vec3& at) {
    // Offset from the template as the slot is from the crowd's centre.
    Man* man = TakeMember(pool, spawn + at - centre);
    if (!man) return false;
    man->gameObject().SetActive(true);
    slot.manHolder = man;
    man->PlayAmimation(TypeAnimLitte::Run);
    man->posCheck = &slot;
    allMan.emplace_back(man);
    return true;
  });
  UpdateUI();
}

void CrowedCtrl::IncreCrowedInPositon(int amount, const glm::vec3& target) {
  if (allMan.empty()) {
    engine::Debug::LogError("IncreCrowedInPositon: the crowd is empty, so there is no member to walk to");
    return;
  }
  amount = std::min(amount, RoomLeft());
  GrowCapacityFor(GetAmountmanCurr() + amount);
  PoolGame* pool = PoolGame::Ins();
  const glm::vec3 centre = transform().position();
  FillFreeSlots(amount, [&](CheckPos& slot, const glm::vec3& at) {
    Man* chosen = allMan[engine::Random::Range(0, static_cast<int>(allMan.size()))].get();
    Man* man = TakeMember(pool, target + at - centre);
    if (!man) return false;
    man->gameObject().SetActive(true);
    engine::NavAgent* agent = man->navMeshAgent();
    if (agent) agent->SetEnabled(true);
    slot.manHolder = man;
    man->PlayAmimation(TypeAnimLitte::Run);
    man->posCheck = &slot;
    if (agent && chosen) agent->SetDestination(chosen->transform().position());
    allMan.emplace_back(man);
    return true;
  });
  UpdateUI();
}

// --- Shrinking -------------------------------------------------------------------------------------

void CrowedCtrl::SpawnDeathEffect(const glm::vec3& position) {
  if (ICrowdEffects* effects = Seams::Get().effects.provider()) {
    effects->SpawnManDie(position);
    return;
  }
  PoolGame* pool = poolGame ? poolGame.get() : PoolGame::Ins();
  if (engine::GameObject* effect = pool ? pool->SpawnEff(nullptr) : nullptr) effect->transform().SetPosition(position);
}

// The members in one pass over the list, the others keeping their order (a search per member
// would cost the list's length for each). The game ends when this empties the list, as it does
// when the last member is removed alone.
void CrowedCtrl::UnlistAll(const std::vector<Man*>& members) {
  if (members.empty()) return;
  for (Man* man : members) man->unlisting_ = true;
  const size_t before = allMan.size();
  std::erase_if(allMan, [](const engine::Ref<Man>& entry) {
    const Man* man = entry.get();
    return man && man->unlisting_;
  });
  for (Man* man : members) man->unlisting_ = false;
  UpdateUI();
  if (allMan.size() != before && allMan.empty()) GameMananger::EndGame();
}

bool CrowedCtrl::Unlist(Man* man) {
  // Removals come mostly from the outer rings, which sit at the end of the list.
  for (size_t i = allMan.size(); i-- > 0;)
    if (allMan[i].get() == man) {
      allMan.erase(allMan.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

void CrowedCtrl::RemoveManImm(Man* man) {
  // The giant shares the members' layer (so the final boss notices it) but is not a member:
  // nothing takes it, or the final fight would wait for it for ever.
  if (!man || man->isDead() || man == manGiant.get()) return;
  if (CheckPos* slot = man->posCheck.get(); slot && slot->holder() == man) {
    slot->manHolder = nullptr;
    SlotFreed(*slot);
  }
  SpawnDeathEffect(man->transform().position() + glm::vec3(0.0f, kDeathEffectHeight, 0.0f));
  if (PoolGame* pool = poolGame ? poolGame.get() : PoolGame::Ins()) pool->DestroyMan(man);
  else man->gameObject().SetActive(false);
  UpdateUI();
}

void CrowedCtrl::RemoveMan(Man* man) {
  if (!man) return;
  RemoveManImm(man);
  const bool listed = Unlist(man);
  UpdateUI();
  if (listed && allMan.empty()) GameMananger::EndGame();
}

void CrowedCtrl::GetFirstMan(int amount, std::vector<Man*>& out) const {
  out.clear();
  if (amount <= 0) return;
  for (size_t r = allCircleMan.size(); r-- > 0;)
    for (const CheckPos* slot : allCircleMan[r]->checkPos)
      if (Man* holder = slot->holder()) {
        out.push_back(holder);
        if (static_cast<int>(out.size()) >= amount) return;
      }
}

std::vector<Man*> CrowedCtrl::GetFirstMan(int amount) const {
  std::vector<Man*> members;
  GetFirstMan(amount, members);
  return members;
}

void CrowedCtrl::DecreCrowed(int amount) {
  std::vector<Man*> batch;
  batch.swap(removing_);  // a removal that reaches back into DecreCrowed gets a list of its own
  GetFirstMan(amount, batch);
  // A big loss removes thousands of members in turn: the ones a few places on are fetched
  // into the cache while each is removed.
  for (std::size_t i = 0; i < batch.size(); ++i) {
    engine::FetchAheadInTurn(
        i, batch.size(), [&batch](std::size_t j) { engine::PrefetchBytes(batch[j], sizeof(Man)); },
        [&batch](std::size_t j) -> const engine::GameObject* { return &batch[j]->gameObject(); });
    RemoveManImm(batch[i]);
  }
  UnlistAll(batch);
  batch.clear();
  removing_.swap(batch);
  ClearCrowed();
  ApplyCrowed();
  ClearCrowed();
  UpdateUI();
}

// --- Keeping formation -----------------------------------------------------------------------------

void CrowedCtrl::ApplyCrowed() {
  std::erase_if(allMan, [](const engine::Ref<Man>& entry) {
    const Man* man = entry.get();
    return !man || man->isDead();
  });
}

void CrowedCtrl::ClearCrowed() {
  const size_t count = allMan.size();
  size_t i = 0;
  freeFrom_ = 0;
  bool packed = true;  // every slot so far holds a member
  for (CircleMan* ring : allCircleMan)
    for (CheckPos* slot : ring->checkPos) {
      Man* man = i < count ? allMan[i++].get() : nullptr;
      slot->manHolder = man;
      if (man) man->posCheck = slot;
      packed = packed && man;
      if (packed) ++freeFrom_;
    }
  while (!allCircleMan.empty() && !allCircleMan.back()->HoldsMember()) {
    RetireRing(allCircleMan.back());
    allCircleMan.pop_back();
  }
}

void CrowedCtrl::SortMan() {
  ApplyCrowed();
  ClearCrowed();
}

void CrowedCtrl::UpdateMoveCrowed() {
  if (allMan.empty()) {
    engine::Debug::Log("Lose Game");
    return;
  }
  // A slot's world position is its ring's placement applied to the slot's local position: one
  // matrix per ring rather than one per slot, and the places from the ring's list of them, so
  // no slot object is read.
  const size_t count = allMan.size();
  size_t n = 0;
  for (CircleMan* ring : allCircleMan) {
    const glm::mat4& toWorld = ring->transform().localToWorldMatrix();
    const size_t slots = ring->checkPos.size();
    for (size_t a = 0; a < slots; ++a) {
      if (n >= count) return;
      if (Man* man = allMan[n++].get())
        if (engine::NavAgent* agent = man->navMeshAgent())
          agent->SetDestination(glm::vec3(toWorld * glm::vec4(ring->LocalPlace(a), 1.0f)));
    }
  }
}

void CrowedCtrl::SortCrowed() {
  for (CircleMan* ring : allCircleMan) LinkCircleCrowed(*ring);
}

// Fills each empty slot of the ring with the member of the first linked slot that has one, and
// walks the moved members to their new slots at cTimeSort per frame. Members that die on the
// way count as arrived, so a move always ends.
void CrowedCtrl::LinkCircleCrowed(CircleMan& ring) {
  std::vector<engine::Ref<Man>> members;
  std::vector<glm::vec3> targets;
  for (CheckPos* slot : ring.checkPos) {
    if (slot->holder()) continue;
    for (CheckPos* link : slot->linkCheckPos) {
      Man* holder = link->holder();
      if (!holder) continue;
      slot->manHolder = holder;
      link->manHolder = nullptr;
      SlotFreed(*link);
      holder->posCheck = slot;
      members.emplace_back(holder);
      targets.push_back(slot->transform().position());
      break;
    }
  }
  if (members.empty()) return;
  ActionSortUpdate.Add([this, members = std::move(members), targets = std::move(targets)] {
    bool arrived = true;
    for (size_t k = 0; k < members.size(); ++k) {
      Man* man = members[k].get();
      if (!man || man->isDead()) continue;
      const glm::vec3 next = MoveTowards(man->transform().position(), targets[k], cTimeSort);
      man->transform().SetPosition(next);
      // The agent heads for the same point, so it does not pull the member back meanwhile.
      if (engine::NavAgent* agent = man->navMeshAgent()) agent->SetDestination(targets[k]);
      if (next != targets[k]) arrived = false;
    }
    if (!arrived) return;
    ActionSortUpdate.RemoveCurrent();
    if (!ActionSortUpdate.IsSet()) SortCrowed();
  });
}

void CrowedCtrl::UpdatePath(const glm::vec3& position) {
  for (const engine::Ref<Man>& entry : allMan)
    if (Man* man = entry.get()) man->transform().SetParent(nullptr, true);
  if (PathFollower* follower = pathFollower.get()) {
    engine::Transform& carrier = follower->transform();
    glm::vec3 anchored = carrier.position();
    anchored.z = position.z;
    carrier.SetPosition(anchored);
    if (follower->path) follower->distanceTravelled = follower->path->ClosestDistance(anchored);
  }
  for (const engine::Ref<Man>& entry : allMan)
    if (Man* man = entry.get()) man->transform().SetParent(&transform(), true);
}

// --- Look ------------------------------------------------------------------------------------------

void CrowedCtrl::PlayAnim(TypeAnimLitte anim) {
  for (const engine::Ref<Man>& entry : allMan)
    if (Man* man = entry.get()) man->PlayAmimation(anim);
}

void CrowedCtrl::UpdateUI() {
  if (engine::TextLabel* label = txtAmount.get()) label->text = std::to_string(allMan.size());
}

void CrowedCtrl::ApplyColor() {
  if (material) material->SetColor(colorCrowned);
  if (engine::TextLabel* label = txtAmount.get()) label->color = colorCrowned;
}

void CrowedCtrl::OnChangeColor(const glm::vec4& colour) {
  colorCrowned = colour;
  ApplyColor();
}

void CrowedCtrl::ChangeSkin(int keySkin) {
  if (keySkin == -1) return;
  for (const engine::Ref<Man>& entry : allMan)
    if (Man* man = entry.get()) man->OpenSkin(keySkin);
  if (Man* memberTemplate = objMan.get()) memberTemplate->OpenSkin(keySkin);
  if (PoolGame* pool = poolGame ? poolGame.get() : PoolGame::Ins()) pool->SetCurrentSkin(keySkin);
}

void CrowedCtrl::ShowAmountLabel(bool visible) {
  if (engine::TextLabel* label = txtAmount.get())
    if (engine::Transform* holder = label->transform().parent()) holder->gameObject().SetActive(visible);
}
