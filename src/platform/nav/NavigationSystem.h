#pragma once
// Steps every enabled navigation agent (NavAgent) of a world once per frame, in the navigation
// phase (after Update, routines, tweens and animation; before trigger contacts and LateUpdate).
//
// One step, over the agents whose object is active and not being destroyed:
//  1. read each object's placement (see "Ownership" below);
//  2. steer: arrive at the destination, keeping pace with a destination that moves smoothly,
//     within the agent's speed and acceleration;
//  3. keep apart: neighbours are found through a spatial hash grid rebuilt over the moved
//     positions, then overlapping pairs are pushed apart until the centres of agents a and b are
//     about (radius a + radius b) apart (a few Gauss-Seidel passes), and every agent is held
//     inside the walkable area;
//  4. the velocity becomes the distance actually moved over the step (at most the agent's
//     speed); the object turns towards it at the agent's angular speed and is placed. An agent
//     held back by others keeps pressing only a little beyond that, so agents that all want one
//     point settle in a calm heap around it (two of them: 2r apart, about the first one there
//     on the point).
// Agents move on the ground plane: steering, spacing and the walkable area use x and z only.
//
// Ownership. While an agent is enabled it owns its object's horizontal world position (x, z):
// when the parent moves, the object is not dragged along; the step puts it back where the agent
// stands and recomputes its local position relative to the moved parent. This is what makes a
// crowd whose parent runs forward lag behind its formation slots and catch up. The height (y)
// still follows the hierarchy. When code moves the object itself (sets its local position,
// world position or parent), the agent notices that the local position or the parent is not
// what it wrote last and carries on from the object's new place. A disabled agent leaves its
// object alone; enabling it again starts from wherever the object is then.
// An agent nested under another agent is placed relative to its ancestor's position before the
// ancestor's own move of the same step.
//
// Cost per step: O(agents + close pairs), and close pairs are at most 24 per agent, so even a
// heap of agents on one spot costs linear time and memory (it spreads over a few more steps).
// The step allocates nothing in steady state: its scratch arrays keep their capacity and grow
// only when the agents (or their close pairs) outnumber those of every earlier step; a pair
// buffer left far too big by a heap that has spread out is given back. Main thread only; the
// step calls no game code.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/nav/NavAgentSettings.h"
#include "platform/nav/SpatialHashGrid.h"
#include "platform/nav/WalkableArea.h"
#include "platform/scene/World.h"

namespace engine {

class NavAgent;
class Transform;

class NavigationSystem final : public WorldSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Navigation;

  // One step over the world's scaled frame time (time scale 0: everything holds still).
  void Step() override;
  // One step of `dt` seconds; dt <= 0 holds every agent where it stands. Benchmarks and tools
  // call it directly.
  void Simulate(float dt);

  // Limits where agents may stand (Everywhere by default). An invalid area is refused with an
  // error line and the previous one is kept; returns whether it was taken.
  bool SetWalkableArea(WalkableArea area);
  const WalkableArea& walkableArea() const { return area_; }

  // Passes of the overlap solver per step (1..16, default 4): more passes leave less overlap in
  // dense crowds, each costs one sweep over the close pairs.
  void SetSolverIterations(int iterations);
  int solverIterations() const { return iterations_; }

  // Agents currently enabled on active objects.
  int agentCount() const { return static_cast<int>(motion_.size()); }

 private:
  friend class NavAgent;

  enum MotionFlags : uint32_t {
    kHasDestination = 1u << 0,
    kTracked = 1u << 1,  // previousDestination holds last step's destination
    kStopped = 1u << 2,
    kReported = 1u << 3,  // the reason for skipping the agent has been logged
  };
  // Hot per-agent state, read by the steering and spacing loops.
  struct Motion {
    glm::vec2 position;             // world x, z
    glm::vec2 velocity;             // the agent's own walking velocity (x, z per second)
    glm::vec2 moved;                // distance moved over the last step / its duration
    glm::vec2 destination;          // world x, z
    glm::vec2 previousDestination;  // the destination at the previous step
    float speed;
    float acceleration;
    float radius;
    float stoppingDistance;
    uint32_t flags;
  };
  // Per-agent link to the scene, read when placements are read and written.
  struct Link {
    NavAgent* agent;
    Transform* transform;
    Transform* writtenParent;  // parent and local position as the last step left them
    glm::vec3 writtenLocal;
    float height;        // world y for this step
    float angularSpeed;  // radians per second
    int areaHint;        // walkable-area search hint
  };
  // Two agents close to each other (slots in bucket order, a before b) and the distance their
  // centres must keep (the sum of their radii).
  struct Pair {
    int a;
    int b;
    float minimum;
  };
  // The parent placement used for a run of agents that share one parent.
  struct ParentFrame {
    const Transform* parent = nullptr;
    bool cached = false;
    bool hasInverse = false;
    glm::mat4 toWorld{1.0f};
    glm::mat4 toLocal{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Points the frame at `parent` (nullptr: the object is a root), reusing it when unchanged.
    void Use(const Transform* parent);
    glm::vec3 ToWorld(const glm::vec3& local) const {
      return parent ? glm::vec3(toWorld * glm::vec4(local, 1.0f)) : local;
    }
    glm::vec3 ToLocal(const glm::vec3& world) {
      if (!parent) return world;
      if (!hasInverse) {
        toLocal = glm::inverse(toWorld);
        hasInverse = true;
      }
      return glm::vec3(toLocal * glm::vec4(world, 1.0f));
    }
  };

  // --- Used by NavAgent -----------------------------------------------------------------
  int Register(NavAgent& agent);
  // Room for `agents` more, in the agent lists and the step's scratch.
  void MakeRoomFor(int agents) override;
  void Unregister(int slot);
  void ApplySettings(int slot, const NavAgentSettings& settings);
  // nullptr: none. Inline: crowds set every member's destination every frame.
  void ApplyDestination(int slot, const glm::vec3* destination) {
    Motion& m = motion_[slot];
    if (!destination) {
      m.flags &= ~(kHasDestination | kTracked);
      return;
    }
    if (!(m.flags & kHasDestination)) m.flags &= ~kTracked;  // a first goal has no motion yet
    m.destination = {destination->x, destination->z};
    m.flags |= kHasDestination;
  }
  void ApplyStopped(int slot, bool stopped);
  void Place(int slot, const glm::vec3& world);
  glm::vec2 PositionOf(int slot) const { return motion_[slot].position; }
  glm::vec2 VelocityOf(int slot) const { return motion_[slot].moved; }

  // --- The step -------------------------------------------------------------------------
  void ReadPlacementsAndSteer(float dt);  // dt <= 0: read only
  bool ReadPlacement(int slot, ParentFrame& frame);
  // Steers the agent in `slot`, the k-th that steps: its velocity, and start_[k], solved_[k],
  // solveRadius_[k] for the spacing solver.
  void Steer(int k, int slot, float dt);
  void FindClosePairs();  // also fills ordered_ and orderedRadius_
  void ReservePairs(size_t room);
  void KeepPairBufferSmall();
  void SeparateAndConfine();
  void PushPairsApart();
  void ClampToBoxBounds();
  void ClampToArea();
  void ConfineInSteppingOrder();
  void FindBoxBounds();
  void GatherAreaHints();
  void ScatterAreaHints();
  void ScatterSolved();
  void CommitMovesAndWritePlacements(float dt);  // dt <= 0: write only
  void WritePlacement(int slot, float dt, ParentFrame& frame);
  void ReportSkipped(int slot, const char* why);

  std::vector<Motion> motion_;
  std::vector<Link> links_;

  // Scratch of one step, indexed by stepping order (k), reused between steps.
  std::vector<int> stepping_;  // slot of the k-th agent that steps
  std::vector<glm::vec2> solved_;
  std::vector<glm::vec2> start_;
  std::vector<float> solveRadius_;
  // The spacing solver works on the agents in the grid's bucket order (close agents close in
  // memory); pairs index these arrays.
  std::vector<glm::vec2> ordered_;
  std::vector<float> orderedRadius_;
  std::vector<int> orderedHint_;  // walkable-area hints in bucket order (ribbons only)
  // In a box area: the corners of the box each agent's centre stays in, in bucket order.
  std::vector<glm::vec2> orderedLow_;
  std::vector<glm::vec2> orderedHigh_;
  std::vector<Pair> pairs_;  // this step's pairs are the first pairCount_; the rest is room
  int pairCount_ = 0;
  SpatialHashGrid grid_;

  WalkableArea area_;
  int iterations_ = 4;
  World* world_ = nullptr;
};

}  // namespace engine
