#include "crowd/CircleMan.h"

#include <algorithm>
#include <cmath>

#include "crowd/Man.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// Every ring is turned by the same fixed angle, in radians.
constexpr float kRingTurn = 50.0f;

}  // namespace

void CircleMan::Init() {
  if (CheckPos* slotTemplate = posCheck.get()) slotTemplate->gameObject().SetActive(false);
  const int count = amountMan > 0 ? amountMan : 0;
  while (static_cast<int>(checkPos.size()) > count) {
    engine::Destroy(&checkPos.back()->gameObject());
    checkPos.pop_back();
  }
  checkPos.reserve(static_cast<size_t>(count));
  for (int a = 0; a < count; ++a) {
    const float angle = static_cast<float>(a) * kTwoPi / static_cast<float>(count) + kRingTurn;
    const float rx = engine::Random::Range(-noise.x, noise.x);
    const float rz = engine::Random::Range(-noise.y, noise.y);
    const glm::vec3 local(std::cos(angle) * radius + rx, 0.0f, std::sin(angle) * radius + rz);
    CheckPos* slot = a < static_cast<int>(checkPos.size()) ? checkPos[a] : MakeSlot(a);
    if (!slot) return;
    slot->transform().SetLocalPosition(local);
    slot->manHolder = nullptr;
  }
  RefreshLinks();
}

void CircleMan::MakeSlots(int count) {
  checkPos.reserve(static_cast<size_t>(std::max(count, 0)));
  while (static_cast<int>(checkPos.size()) < count)
    if (!MakeSlot(static_cast<int>(checkPos.size()))) return;
}

CheckPos* CircleMan::MakeSlot(int index) {
  CheckPos* slotTemplate = posCheck.get();
  CheckPos* slot = nullptr;
  if (slotTemplate) {
    slot = engine::Instantiate(*slotTemplate, &transform());
  } else {
    slot = engine::GameObject::Create("CheckPos", &transform())->AddComponent<CheckPos>();
  }
  if (!slot) {
    engine::Debug::LogError("CircleMan '" + gameObject().name() + "': a slot could not be made");
    return nullptr;
  }
  slot->gameObject().SetName(gameObject().name() + " : " + std::to_string(index));
  slot->gameObject().SetActive(true);
  checkPos.push_back(slot);
  return slot;
}

void CircleMan::RefreshLinks() {
  for (size_t a = 0; a < checkPos.size(); ++a) checkPos[a]->linkCheckPos = {checkPos.data(), a + 1};
}

bool CircleMan::HoldsMember() const {
  for (const CheckPos* slot : checkPos)
    if (slot->holder()) return true;
  return false;
}

void CircleMan::ClearSlots() {
  for (CheckPos* slot : checkPos) slot->manHolder = nullptr;
}

