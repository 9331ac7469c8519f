/*
 * Lays out rings of slots, fills the free slots with copies of a member template and keeps both in
 * lists that the other operations walk. Rings come first, since members are created only at slots,
 * and the ground ring's size follows the ring count. The player's crowd reads and takes over
 * members through the IOtherCrowd methods.
 */
#include "level/enemies/CrownBase.h"

#include <string>

#include "crowd/CheckPos.h"
#include "level/enemies/EnemyFigure.h"
#include "level/enemies/ManEnemy.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr float kGroundRingPerRing = 0.6f;
constexpr float kMemberAgentRadius = 0.2f;

}  // namespace

CrowedCtrl* CrownBase::crownCtrl() {
  // Looked up again whenever the cached reference reads as none.
  if (!_crowedCtrl) _crowedCtrl = CrowedCtrl::Ins;
  return _crowedCtrl.get();
}

// Destroyed members leave empty entries in allMan, so its size can exceed this count.
int CrownBase::GetAmountmanCurr() const {
  int count = 0;
  for (const engine::Ref<Man>& entry : allMan)
    if (entry) ++count;
  return count;
}

int CrownBase::GetMaxAmountManCurr() const {
  int capacity = 0;
  for (const CircleMan* ring : allCircleMan) capacity += ring->amountMan;
  return capacity;
}

// Without a ring template a bare object with a CircleMan is made instead. Radius and capacity are
// set before Init runs.
void CrownBase::AddRing(int number, int capacity, float radius) {
  CircleMan* ringTemplate = objCircleMan.get();
  CircleMan* ring = ringTemplate ? engine::Instantiate(*ringTemplate, &transform())
                                 : engine::GameObject::Create("Circle", &transform())->AddComponent<CircleMan>();
  if (!ring) return;
  ring->gameObject().SetName("Circle " + std::to_string(number));
  ring->gameObject().SetActive(true);
  ring->radius = radius;
  ring->amountMan = capacity;
  allCircleMan.push_back(ring);
  ring->Init();
}

// With the default steps, ring 2 gets radius 0.6 and 12 slots.
void CrownBase::AddCrowned() {
  const int i = static_cast<int>(allCircleMan.size());
  AddRing(i, i * cAmountPerCircleMan, cRadius * static_cast<float>(i));
}

// Capacity must end strictly above the amount: for 6 members and a step of 6, rings 0 and 1 give
// 6, which is not enough, so ring 2 raises it to 18.
void CrownBase::AddRingsForAmount() {
  // With a step of 0 or less the capacity would never grow and the loop below would not end.
  if (cAmountPerCircleMan < 1) {
    engine::Debug::LogError(gameObject().name() + ": cAmountPerCircleMan is " + std::to_string(cAmountPerCircleMan) +
                            " (must be at least 1); the crowd gets no rings");
    return;
  }
  while (amountEnemy + GetAmountmanCurr() >= GetMaxAmountManCurr()) AddCrowned();
}

void CrownBase::IncreCrowed(int amount) {
  Man* memberTemplate = objMan.get();
  if (!memberTemplate) {
    engine::Debug::LogError(gameObject().name() + ": no member template; no members");
    return;
  }
  int created = 0;
  for (CircleMan* ring : allCircleMan)
    for (CheckPos* slot : ring->checkPos) {
      // Slots already held are skipped, so a further call adds members behind the existing ones.
      if (slot->holder()) continue;
      Man* man = engine::Instantiate(*memberTemplate, &transform());
      if (!man) return;
      man->transform().SetPosition(slot->transform().position());
      man->gameObject().SetActive(true);
      // Member and slot refer to each other, so both sides are set together.
      man->posCheck = slot;
      slot->manHolder = man;
      if (engine::NavAgent* agent = man->navMeshAgent()) agent->SetRadius(kMemberAgentRadius);
      allMan.emplace_back(man);
      if (++created >= amount) return;
    }
  // Reached only when the slots ran out before `amount`; the other exits return earlier.
  UpdateMoveCrowed();
}

// Slots are matched by position in allMan, not by posCheck. An empty entry still uses up its slot,
// so the members after it keep theirs.
void CrownBase::UpdateMoveCrowed() {
  size_t m = 0;
  for (CircleMan* ring : allCircleMan)
    for (CheckPos* slot : ring->checkPos) {
      if (m >= allMan.size()) return;
      if (Man* man = allMan[m++].get())
        if (engine::NavAgent* agent = man->navMeshAgent()) agent->SetDestination(slot->transform().position());
    }
}

void CrownBase::PlayAnim(TypeAnimLitte anim) {
  for (const engine::Ref<Man>& entry : allMan)
    if (Man* man = entry.get()) man->PlayAmimation(anim);
}

void CrownBase::OnChangeColor(const glm::vec4& colour) {
  colorCrowned = colour;
  OnApplyColor();
}

// Run this again after adding rings, because the scale comes from their number: 5 rings give 3.0.
// A ground ring without a material takes the colour as its tint.
void CrownBase::OnApplyColor() {
  if (engine::MeshRenderer* ring = cirlceRing.get()) {
    ring->transform().SetLocalScale(glm::vec3(static_cast<float>(allCircleMan.size()) * kGroundRingPerRing));
    if (ring->material) ring->material->SetColor(colorCrowned);
    else ring->tint = colorCrowned;
  }
  if (materialCrowed) materialCrowed->SetColor(colorCrowned);
}

void CrownBase::ShowCount() { ShowOtherCount(GetAmountmanCurr()); }

// The comparison is exact, and without a player crowd the answer is false.
bool CrownBase::SameColourAsPlayer() {
  CrowedCtrl* player = crownCtrl();
  return player && player->colorCrowned == colorCrowned;
}

glm::vec3 CrownBase::OtherPosition() const { return transform().position(); }

void CrownBase::ShowOtherCount(int count) {
  if (engine::TextLabel* label = txtAmount.get()) label->text = std::to_string(count);
}

// Switches off the label's parent, and with it everything else under that parent; a label without
// a parent stays visible.
void CrownBase::HideOtherCount() {
  if (engine::TextLabel* label = txtAmount.get())
    if (engine::Transform* holder = label->transform().parent()) holder->gameObject().SetActive(false);
}

// Neither allMan nor the member's slot is changed here.
void CrownBase::ReleaseMember(Man& man) {
  if (ManEnemy* behaviour = man.gameObject().GetComponent<ManEnemy>()) {
    behaviour->TurnOff();  // it goes at the end of the frame; until then it must not kill
    engine::Destroy(behaviour);
  }
  BecomeCrowdMemberBody(man.gameObject());
}

void CrownBase::Update() {
  // Calling an empty std::function would throw.
  if (!actionUpdate) return;
  // A copy: the step may replace or clear actionUpdate while it runs.
  const std::function<void()> step = actionUpdate;
  step();
}

