#pragma once
// The contact step of a world: once per frame, after tweens and navigation have moved things,
// it reads every collider's world shape, finds the touching pairs and sends the trigger hooks.
// Created by World::System<PhysicsWorld>() (the first collider does that).
//
// Rules of the contact step:
// - A pair counts when at least one side is a trigger, their layers collide (LayerMatrix) and
//   their shapes overlap (touching counts). Both objects hear of it: every enabled component
//   on each side's object gets OnTriggerEnter(the other side's collider) when the pair starts
//   to touch, the trigger's side first, and OnTriggerExit(the other collider) when it stops.
//   Enter comes again only after an Exit.
// - A collider leaves all its contacts silently, with no OnTriggerExit, when it is disabled,
//   its object is deactivated, Destroy is called on its object or an ancestor (at
//   once, not at the end of the frame: a doomed object takes part in no further contact), or
//   its shape becomes unusable. Destroy on the collider component alone takes effect when the
//   component goes, at the end of the frame. A collider that comes back while still
//   overlapping enters anew. Exit thus always means "both are still here and no longer touch".
// - Callbacks may move, re-parent, (de)activate, create and destroy anything, either side
//   included. A collider that stops counting during the callbacks gets none of its remaining
//   callbacks of this step; colliders created meanwhile join the next step. Exits of a step are
//   sent before its enters; the order within each is deterministic.
//
// Cost per step: O(colliders) to read the shapes; O(triggers) to compare the triggers with the
// last step and rebuild the trigger grid only if one moved; one grid query per plain collider
// (one bucket read for a crowd member); a sweep along z for the trigger pairs; narrowphase only
// for pairs whose bounds overlap; a look-up in the contact set per touching pair. No heap
// allocation once the buffers have reached the scene's size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/physics/ContactSet.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/TriggerGrid.h"
#include "platform/scene/World.h"

namespace engine {

class Collider;

// How candidate pairs are found. The grid is the one to use; the other two are references
// that tests check it against and benchmarks measure it against.
enum class Broadphase {
  TriggerGrid,         // colliders query a grid of the triggers; triggers pair up in a sweep
  TriggersAgainstAll,  // every trigger's bounds against every collider's: O(triggers x colliders)
  AllPairs,            // every pair of colliders: O(colliders^2)
};

struct RaycastHit {
  Collider* collider = nullptr;  // valid until that collider is destroyed
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// Figures of the last contact step, for tests and profiling.
struct ContactStepStats {
  size_t colliders = 0;      // colliders that took part (enabled, active, usable shape)
  size_t triggers = 0;       // of which triggers
  size_t shapeTests = 0;     // narrowphase tests run
  size_t contacts = 0;       // touching pairs after the step
  size_t enters = 0;         // pairs that started touching
  size_t exits = 0;          // pairs that stopped touching
};

class PhysicsWorld final : public WorldSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Contacts;

  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One contact step (the world calls it every frame; tests and benchmarks may call it).
  void Step() override;

  LayerMatrix& layers() { return layers_; }
  const LayerMatrix& layers() const { return layers_; }
  void SetBroadphase(Broadphase broadphase) { broadphase_ = broadphase; }
  Broadphase broadphase() const { return broadphase_; }

  // True when the two colliders touched at the last step and both still count. O(1).
  bool AreTouching(const Collider& a, const Collider& b) const;
  size_t contactCount() const { return contacts_.size(); }
  // Colliders currently enabled on active objects.
  size_t colliderCount() const { return dense_.size(); }
  const ContactStepStats& lastStepStats() const { return stats_; }
  const TriggerGrid& triggerGrid() const { return grid_; }

  // The nearest collider whose surface the ray enters within maxDistance, among those on a
  // layer in `layerMask` (bit i = layer i); triggers are hit only when `hitTriggers`. The
  // direction need not be unit length; a zero or non-finite ray hits nothing. Uses the
  // transforms as they are now. O(colliders).
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit& hit, bool hitTriggers = true) const;

 private:
  friend class Collider;

  struct Slot {
    Collider* collider = nullptr;  // null once unregistered
    uint32_t dense = 0;            // index in dense_ while registered
    uint32_t liveStep = 0;         // the last step in which it took part
  };
  struct PairEvent {
    uint32_t first;   // the side whose components hear first (a trigger)
    uint32_t second;
  };

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // Room for `colliders` more, in the registration lists and the per-collider lists of a step.
  void MakeRoomFor(int colliders) override;

  void RefreshShapes();
  float TypicalQueryHalfSize();
  void FindContacts();
  void TestPair(uint32_t a, uint32_t b);
  void CollectExits();
  void Dispatch(const std::vector<PairEvent>& events, bool enter);
  bool SendToObject(uint32_t receiver, uint32_t other, bool enter);
  bool Counts(uint32_t slot) const;
  bool Dispatchable(uint32_t slot) const;
  PairEvent Ordered(uint32_t a, uint32_t b) const;

  LayerMatrix layers_;
  Broadphase broadphase_ = Broadphase::TriggerGrid;
  uint32_t step_ = 0;
  bool stepping_ = false;

  // Registration: slots are the ids in contact keys; dense_ lists the registered slots.
  // Freed slots wait one step (until their stale contacts are purged) before reuse.
  std::vector<Slot> slots_;
  std::vector<uint32_t> dense_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> pendingFree_;
  std::vector<uint32_t> freeing_;

  // Per registered collider (index in dense_ at the start of the step).
  std::vector<WorldShape> shapes_;
  std::vector<Aabb> bounds_;
  std::vector<uint8_t> layer_;
  std::vector<uint8_t> flags_;
  std::vector<uint32_t> triggerIndices_;
  std::vector<Aabb> triggerBounds_;
  uint32_t triggerLayers_ = 0;  // layers that carry at least one trigger this step
  std::vector<float> sampleSizes_;
  std::string problem_;

  TriggerGrid grid_;
  ContactSet contacts_;
  std::vector<PairEvent> enters_;
  std::vector<PairEvent> exits_;
  std::vector<uint64_t> removals_;
  ContactStepStats stats_;
};

}  // namespace engine
