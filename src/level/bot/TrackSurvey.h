#pragma once
// The autopilot's eyes: what lies on the track ahead of the crowd, read from the level's objects
// without changing any of them. The objects are listed once per level (they are all placed when
// the level is built); each frame only their state is read. Static things (gates, figures) are
// located on the track once; a trap is watched while it is near, and the band of the track it
// has been seen to sweep (its colliders, and the path it travels) is kept, so a swinging or
// travelling trap counts everywhere it goes.
#include <vector>

#include <glm/vec4.hpp>

#include "level/bot/Autopilot.h"
#include "platform/core/Object.h"
#include "platform/path/SplinePath.h"

class CrowedCtrl;
class Obs;
class PortX;
class ItemChangeColor;
class ManEnemySingle;
namespace engine {
class Collider;
class Component;
class World;
}  // namespace engine

namespace bot {

// Whether `obs` is a trap the crowd should keep out of (saws, logs, bars, hammers, knives,
// spikes, holes), as opposed to gates, figures, crowds and bosses.
bool IsTrap(const Obs& obs);

class TrackSurvey {
 public:
  // Fills `situation` (its spans point into this survey) with what lies ahead of the crowd now.
  // Lists the level's objects again when the crowd is not the one seen before. O(objects) per
  // call with no allocation once listed; a near trap costs one closest-point query.
  void Read(engine::World& world, CrowedCtrl& crowd, Situation& situation);

 private:
  struct Band {  // along and across the track, world units
    float near = 0.0f, far = 0.0f, left = 0.0f, right = 0.0f;
    bool seen = false;
    void Add(const Band& other);
  };
  struct Gate {
    engine::Ref<PortX> gate;
    Band band;
  };
  struct ColourGate {
    engine::Ref<ItemChangeColor> gate;
    Band band;
    int colour = 0;
  };
  struct Figure {
    engine::Ref<ManEnemySingle> figure;
    Band band;
    int colour = 0;
  };
  struct Trap {
    engine::Ref<Obs> trap;
    std::vector<engine::Ref<engine::Collider>> colliders;
    Band band;
    bool perMember = false;
  };
  struct Meeting {  // an enemy crowd or a mid-level boss
    engine::Ref<Obs> obs;
    float along = 0.0f;
  };

  void List(engine::World& world, CrowedCtrl& crowd);
  int ColourIndex(const glm::vec4& colour);
  Band Locate(const engine::Component& owner, const std::vector<engine::Ref<engine::Collider>>& colliders) const;
  Band LocatePath(const engine::SplinePath& path, const Band& body) const;
  void Watch(Trap& trap, float travelled);
  void Collect(const CrowedCtrl& crowd, float travelled);

  engine::Ref<CrowedCtrl> listedFor_;  // reads as none once that level's crowd is gone
  const engine::SplinePath* track_ = nullptr;
  std::vector<glm::vec4> colours_;
  std::vector<Gate> gates_;
  std::vector<ColourGate> colourGates_;
  std::vector<Figure> figures_;
  std::vector<Trap> traps_;
  std::vector<Meeting> meetings_;

  std::vector<GateAhead> gatesAhead_;
  std::vector<ColourGateAhead> colourGatesAhead_;
  std::vector<Stake> stakes_;
  std::vector<Zone> zones_;
};

}  // namespace bot
