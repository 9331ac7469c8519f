/*
 * Turns a ring's settings into slot objects, on a circle or in rows, and keeps their local places
 * in a parallel list. Both Init overloads go through LayOut, which reuses, adds or destroys slots
 * and asks the function it is given for each place. KeepRows skips that work when the remembered
 * rows, first number and slot count still match. A complete layout and a kept one both advance the
 * random source by two draws per slot.
 */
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

glm::vec3 SlotRows::Place(int slot) const {
  const int across = std::max(columns, 1);
  const int place = firstPlace + slot;
  const int row = place / across;
  const int inRow = place % across;  // 0, 1, 2, ... -> middle, right, left, ...
  // With 5 columns and firstPlace 0, slot 7 is in row 1 with inRow 2, which gives column -1: x is
  // -spacing and z is front - spacing.
  const int column = (inRow + 1) / 2 * (inRow % 2 == 1 ? 1 : -1);
  return {static_cast<float>(column) * spacing, 0.0f, front - static_cast<float>(row) * spacing};
}

template <class Place>
bool CircleMan::LayOut(int firstOrder, Place&& place) {
  if (CheckPos* slotTemplate = posCheck.get()) slotTemplate->gameObject().SetActive(false);
  // Forgotten before anything changes and set again only by the rows Init after a full layout, so
  // KeepRows refuses a ring that stands on the circle or whose layout broke off.
  standing_.reset();
  numberedFrom_ = firstOrder;
  const int count = amountMan > 0 ? amountMan : 0;
  while (static_cast<int>(checkPos.size()) > count) {
    engine::Destroy(&checkPos.back()->gameObject());
    checkPos.pop_back();
  }
  // Room for every slot first, so the links taken below stay valid as slots are added.
  checkPos.reserve(static_cast<size_t>(count));
  places_.resize(static_cast<size_t>(count));
  engine::RandomSource& random = engine::Random::Source();
  for (int a = 0; a < count; ++a) {
    const glm::vec3 local = place(a, random);
    // MakeSlot appends, and the list holds exactly a slots whenever it is called here, so the new
    // slot lands at index a.
    CheckPos* slot = a < static_cast<int>(checkPos.size()) ? checkPos[a] : MakeSlot(a);
    if (!slot) {
      places_.resize(static_cast<size_t>(a));
      return false;
    }
    slot->gameObject().transform().SetLocalPosition(local);
    places_[static_cast<size_t>(a)] = local;
    FreeAndNumber(*slot, a, firstOrder);
  }
  return true;
}

void CircleMan::Init(int firstOrder) {
  LayOut(firstOrder, [this](int a, engine::RandomSource& random) {
    const float angle = static_cast<float>(a) * kTwoPi / static_cast<float>(amountMan) + kRingTurn;
    // Separate statements fix the draw of x before that of z; as arguments of one call their order
    // would be unspecified.
    const float rx = random.Range(-noise.x, noise.x);
    const float rz = random.Range(-noise.y, noise.y);
    return glm::vec3(std::cos(angle) * radius + rx, 0.0f, std::sin(angle) * radius + rz);
  });
}

void CircleMan::Init(const SlotRows& rows, int firstOrder) {
  if (LayOut(firstOrder, [&rows](int a, engine::RandomSource& random) {
        random.Skip(2);  // the draws of the shake the slot would take on the circle
        return rows.Place(a);
      }))
    standing_ = rows;
}

bool CircleMan::KeepRows(const SlotRows& rows, int firstOrder) {
  const int count = amountMan > 0 ? amountMan : 0;
  if (standing_ != rows || numberedFrom_ != firstOrder || static_cast<int>(checkPos.size()) != count) return false;
  if (CheckPos* slotTemplate = posCheck.get()) slotTemplate->gameObject().SetActive(false);
  engine::Random::Source().Skip(2 * static_cast<uint64_t>(count));
  return true;
}

void CircleMan::FreeAndNumber(CheckPos& slot, int index, int firstOrder) {
  slot.manHolder = nullptr;
  // Index 2 links slots 0, 1 and 2; with firstOrder 5 its order is 7.
  slot.linkCheckPos = {checkPos.data(), static_cast<size_t>(index) + 1};
  slot.order = firstOrder >= 0 ? firstOrder + index : -1;
}

void CircleMan::MakeSlots(int count) {
  // A negative count would become a huge size in the cast, hence the floor of 0.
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
  // The template is kept inactive, so the copy is switched on explicitly.
  slot->gameObject().SetActive(true);
  checkPos.push_back(slot);
  return slot;
}

bool CircleMan::HoldsMember() const {
  for (const CheckPos* slot : checkPos)
    if (slot->holder()) return true;
  return false;
}

void CircleMan::ClearSlots() {
  // Clears the slots' side only; a member's own posCheck is left as it was.
  for (CheckPos* slot : checkPos) slot->manHolder = nullptr;
}

