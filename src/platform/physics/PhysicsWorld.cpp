#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/RoomAhead.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/RayShape.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

constexpr uint8_t kLive = 1 << 0;
constexpr uint8_t kTrigger = 1 << 1;

// Destroy was called on the object or one of its ancestors (it goes at the end of the frame).
bool BeingDestroyed(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().isDestroying()) return true;
  return false;
}

// BeingDestroyed for a run of objects, most of which share a parent (the members of a crowd):
// the last parent found clean is remembered, so each object costs one check of its own flag
// instead of a walk up the tree. Valid while no Destroy call comes in between.
class DoomedCheck {
 public:
  bool operator()(const GameObject& object) {
    if (object.isDestroying()) return true;
    const Transform* parent = object.transform().parent();
    if (parent == nullptr || parent == cleanParent_) return false;
    if (BeingDestroyed(parent->gameObject())) return true;
    cleanParent_ = parent;
    return false;
  }

 private:
  const Transform* cleanParent_ = nullptr;
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// --- Registration ----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  if (collider.proxy_ != Collider::kNoProxy) return;
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot] = Slot{&collider, static_cast<uint32_t>(dense_.size()), 0};
  dense_.push_back(slot);
  collider.proxy_ = slot;
}

void PhysicsWorld::MakeRoomFor(int colliders) {
  if (colliders <= 0) return;
  const size_t more = static_cast<size_t>(colliders);
  MakeRoom(slots_, more);
  MakeRoom(dense_, more);
  const size_t all = dense_.size() + more;
  MakeRoomUpTo(shapes_, all);
  MakeRoomUpTo(bounds_, all);
  MakeRoomUpTo(layer_, all);
  MakeRoomUpTo(flags_, all);
}

void PhysicsWorld::Unregister(Collider& collider) {
  const uint32_t slot = collider.proxy_;
  if (slot == Collider::kNoProxy || slot >= slots_.size() || slots_[slot].collider != &collider) return;
  const uint32_t index = slots_[slot].dense;
  const uint32_t last = dense_.back();
  dense_[index] = last;
  slots_[last].dense = index;
  dense_.pop_back();
  slots_[slot].collider = nullptr;
  // Its contacts stay in the set until the next step drops them; the id is not reused before.
  pendingFree_.push_back(slot);
  collider.proxy_ = Collider::kNoProxy;
}

// --- The step --------------------------------------------------------------------------------

void PhysicsWorld::Step() {
  if (stepping_) {
    Debug::LogError("PhysicsWorld::Step was called from inside a trigger callback; the call is ignored");
    return;
  }
  stepping_ = true;
  if (++step_ == 0) step_ = 1;  // stamp 0 means "never"
  stats_ = ContactStepStats{};
  freeing_.clear();
  freeing_.swap(pendingFree_);
  enters_.clear();
  exits_.clear();

  RefreshShapes();
  FindContacts();
  CollectExits();
  stats_.contacts = contacts_.size();
  stats_.enters = enters_.size();
  stats_.exits = exits_.size();

  Dispatch(exits_, false);
  Dispatch(enters_, true);
  stepping_ = false;
}

void PhysicsWorld::RefreshShapes() {
  const size_t count = dense_.size();
  shapes_.resize(count);
  bounds_.resize(count);
  layer_.resize(count);
  flags_.resize(count);
  triggerIndices_.clear();
  triggerBounds_.clear();
  triggerLayers_ = 0;

  DoomedCheck beingDestroyed;  // no callback runs in this loop
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = dense_[i];
    Collider& collider = *slots_[slot].collider;
    flags_[i] = 0;
    if (beingDestroyed(collider.gameObject())) continue;
    if (!collider.ComputeWorldShape(shapes_[i], &problem_)) {
      if (!problem_.empty() && !collider.reportedProblem_) {
        collider.reportedProblem_ = true;
        Debug::LogError(std::string(collider.TypeName()) + " on '" + collider.gameObject().name() +
                        "' is ignored by trigger contacts: " + problem_);
      }
      continue;
    }
    bounds_[i] = shapes_[i].Bounds();
    layer_[i] = static_cast<uint8_t>(collider.layer());
    flags_[i] = kLive;
    slots_[slot].liveStep = step_;
    ++stats_.colliders;
    if (collider.isTrigger) {
      flags_[i] |= kTrigger;
      triggerIndices_.push_back(static_cast<uint32_t>(i));
      triggerBounds_.push_back(bounds_[i]);
      triggerLayers_ |= 1u << layer_[i];
    }
  }
  stats_.triggers = triggerIndices_.size();
  if (broadphase_ == Broadphase::TriggerGrid)
    grid_.Build(triggerIndices_.data(), triggerBounds_.data(), triggerIndices_.size(), TypicalQueryHalfSize());
}

float PhysicsWorld::TypicalQueryHalfSize() {
  // 1.5 times the median horizontal half size of up to 64 plain colliders spread over the list
  // (they are the ones that ask the grid): members vary little, so nearly all of them fit, and
  // the odd giant does not set the size.
  constexpr size_t kSamples = 64;
  sampleSizes_.clear();
  const size_t count = dense_.size();
  const size_t stride = count > kSamples ? count / kSamples : 1;
  for (size_t i = 0; i < count; i += stride) {
    if ((flags_[i] & (kLive | kTrigger)) != kLive) continue;
    const glm::vec3 extent = bounds_[i].max - bounds_[i].min;
    sampleSizes_.push_back(0.5f * std::max(extent.x, extent.z));
  }
  if (sampleSizes_.empty()) return 0.0f;
  auto middle = sampleSizes_.begin() + static_cast<std::ptrdiff_t>(sampleSizes_.size() / 2);
  std::nth_element(sampleSizes_.begin(), middle, sampleSizes_.end());
  return 1.5f * *middle;
}

void PhysicsWorld::FindContacts() {
  const uint32_t count = static_cast<uint32_t>(dense_.size());
  const bool grid = broadphase_ == Broadphase::TriggerGrid;
  for (uint32_t i = 0; i < count; ++i) {
    if (!(flags_[i] & kLive)) continue;
    const bool isTrigger = flags_[i] & kTrigger;
    if (grid && isTrigger) continue;  // trigger pairs come from the grid's sweep below
    // A plain collider has nothing to look for when no trigger sits on a layer it touches.
    if (!isTrigger && broadphase_ != Broadphase::AllPairs && !(layers_.Row(layer_[i]) & triggerLayers_)) continue;
    auto candidate = [&](uint32_t j) {
      // A pair of triggers is taken from the lower index only.
      if (j == i || (isTrigger && j < i)) return;
      if (layers_.Collides(layer_[i], layer_[j])) TestPair(i, j);
    };
    if (grid) {
      grid_.Query(bounds_[i], candidate);
    } else if (broadphase_ == Broadphase::TriggersAgainstAll) {
      for (uint32_t j : triggerIndices_)
        if (bounds_[i].Overlaps(bounds_[j])) candidate(j);
    } else {
      for (uint32_t j = i + 1; j < count; ++j)
        if ((flags_[j] & kLive) && (isTrigger || (flags_[j] & kTrigger)) && bounds_[i].Overlaps(bounds_[j]))
          candidate(j);
    }
  }
  if (grid) {
    grid_.ForEachOverlappingPair([&](uint32_t a, uint32_t b) {
      if (layers_.Collides(layer_[a], layer_[b])) TestPair(a, b);
    });
  }
}

void PhysicsWorld::TestPair(uint32_t a, uint32_t b) {
  ++stats_.shapeTests;
  if (!ShapesOverlap(shapes_[a], shapes_[b])) return;
  const uint32_t slotA = dense_[a];
  const uint32_t slotB = dense_[b];
  bool inserted = false;
  ContactSet::Entry* entry = contacts_.FindOrInsert(ContactSet::Key(slotA, slotB), inserted);
  if (entry->stamp == step_) return;
  entry->stamp = step_;
  if (inserted) enters_.push_back(Ordered(slotA, slotB));
}

void PhysicsWorld::CollectExits() {
  removals_.clear();
  contacts_.ForEach([&](const ContactSet::Entry& entry) {
    const uint32_t a = ContactSet::Low(entry.key);
    const uint32_t b = ContactSet::High(entry.key);
    if (!Counts(a) || !Counts(b)) {
      removals_.push_back(entry.key);  // a side left: the pair goes without an Exit
    } else if (entry.stamp != step_) {
      removals_.push_back(entry.key);
      exits_.push_back(Ordered(a, b));
    }
  });
  for (uint64_t key : removals_) contacts_.Erase(key);
  // No contact names these ids any more.
  freeSlots_.insert(freeSlots_.end(), freeing_.begin(), freeing_.end());
  freeing_.clear();
}

bool PhysicsWorld::Counts(uint32_t slot) const {
  return slots_[slot].collider != nullptr && slots_[slot].liveStep == step_;
}

PhysicsWorld::PairEvent PhysicsWorld::Ordered(uint32_t a, uint32_t b) const {
  if (slots_[a].collider->isTrigger) return {a, b};
  return {b, a};
}

// --- Callbacks -------------------------------------------------------------------------------

bool PhysicsWorld::Dispatchable(uint32_t slot) const {
  const Collider* collider = slots_[slot].collider;
  return collider && collider->isActiveAndEnabled() && !BeingDestroyed(collider->gameObject());
}

void PhysicsWorld::Dispatch(const std::vector<PairEvent>& events, bool enter) {
  for (const PairEvent& event : events) {
    if (!SendToObject(event.first, event.second, enter)) continue;
    SendToObject(event.second, event.first, enter);
  }
}

bool PhysicsWorld::SendToObject(uint32_t receiver, uint32_t other, bool enter) {
  if (!Dispatchable(receiver) || !Dispatchable(other)) return false;
  // The receiver's object lives as long as its collider stays registered (checked each turn).
  GameObject& object = slots_[receiver].collider->gameObject();
  const size_t count = object.components().size();  // components added meanwhile wait
  for (size_t i = 0; i < count; ++i) {
    if (!Dispatchable(receiver) || !Dispatchable(other)) return false;
    if (i >= object.components().size()) break;
    Component& component = *object.components()[i];
    if (!component.isActiveAndEnabled()) continue;
    Collider& otherCollider = *slots_[other].collider;
    if (enter) component.OnTriggerEnter(otherCollider);
    else component.OnTriggerExit(otherCollider);
  }
  return Dispatchable(receiver) && Dispatchable(other);
}

// --- Queries ---------------------------------------------------------------------------------

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
  const uint32_t slotA = a.proxy_;
  const uint32_t slotB = b.proxy_;
  if (slotA == Collider::kNoProxy || slotB == Collider::kNoProxy || slotA == slotB) return false;
  if (!Dispatchable(slotA) || !Dispatchable(slotB)) return false;
  const ContactSet::Entry* entry = contacts_.Find(ContactSet::Key(slotA, slotB));
  return entry && entry->stamp == step_;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, bool hitTriggers) const {
  const float length = glm::length(direction);
  if (!Finite(origin) || !Finite(direction) || !(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
  const glm::vec3 unit = direction / length;
  float nearest = maxDistance;
  bool found = false;
  WorldShape shape;
  for (uint32_t slot : dense_) {
    Collider& collider = *slots_[slot].collider;
    if (!((layerMask >> collider.layer()) & 1u) || (collider.isTrigger && !hitTriggers)) continue;
    if (BeingDestroyed(collider.gameObject()) || !collider.ComputeWorldShape(shape)) continue;
    RayShapeHit shapeHit;
    if (!RayIntersects(origin, unit, nearest, shape, shapeHit)) continue;
    nearest = shapeHit.distance;
    found = true;
    hit.collider = &collider;
    hit.distance = shapeHit.distance;
    hit.normal = shapeHit.normal;
    hit.point = origin + unit * shapeHit.distance;
  }
  return found;
}

}  // namespace engine
