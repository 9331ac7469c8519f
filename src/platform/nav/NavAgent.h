#pragma once
// A navigation agent: walks its object over the ground towards a destination, at its own speed
// and acceleration, keeping its radius clear of other agents and staying on the walkable area.
// The world's NavigationSystem moves every enabled agent once per frame; see NavigationSystem.h
// for how an agent shares its object's position with the hierarchy and with code.
//
// The component's enabled flag switches the agent: a disabled agent (or one on an inactive
// object) is not stepped and leaves its object alone, so tweens and code can move it. It keeps
// its settings and its destination for when it is enabled again.
//
// Setters check their input: a negative or non-finite value is refused with an error line
// naming the object, and the previous value is kept (the setter returns false).
#include <glm/glm.hpp>

#include "platform/nav/NavAgentSettings.h"
#include "platform/scene/Component.h"

namespace engine {

class NavigationSystem;

class NavAgent : public Component {
  ENGINE_COMPONENT(NavAgent)
 public:
  NavAgent() = default;
  // Copies (Instantiate) keep the settings, destination and stopped flag; they are stepped
  // once their own object is active.
  void Fields(auto& v) { v(settings_, destination_, hasDestination_, stopped_); }
  ~NavAgent() override;

  // --- Destination ----------------------------------------------------------------------
  // Where to walk (world space; its height is ignored). Setting it every frame to a moving
  // point, as formation slots do, makes the agent keep pace with the point. O(1).
  bool SetDestination(const glm::vec3& destination);
  const glm::vec3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Forgets the destination: the agent brakes to a stop. O(1).
  void ResetPath();
  // Ground distance (x, z) from the agent to its destination; 0 without one. O(1).
  float remainingDistance() const;

  // --- Motion ---------------------------------------------------------------------------
  // World velocity after the last step (y is 0); zero while disabled. O(1).
  glm::vec3 velocity() const;
  // A stopped agent brakes to a halt and stays (it can still be pushed by others). O(1).
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  // Moves the object to `position` at once (world space) and drops the agent's velocity; works
  // whether the agent is enabled or not. Refuses a non-finite position. O(depth of the object).
  bool Warp(const glm::vec3& position);

  // --- Settings (O(1) each) -------------------------------------------------------------
  const NavAgentSettings& settings() const { return settings_; }
  bool SetSettings(const NavAgentSettings& settings);
  float speed() const { return settings_.speed; }
  bool SetSpeed(float unitsPerSecond);
  float acceleration() const { return settings_.acceleration; }
  bool SetAcceleration(float unitsPerSecondSquared);
  float angularSpeed() const { return settings_.angularSpeed; }
  bool SetAngularSpeed(float degreesPerSecond);
  float radius() const { return settings_.radius; }
  bool SetRadius(float radius);
  float stoppingDistance() const { return settings_.stoppingDistance; }
  bool SetStoppingDistance(float distance);

  void OnEnable() override;
  void OnDisable() override;
  WorldSystem* RegistersWith() const override;

 private:
  friend class NavigationSystem;
  bool CheckSetting(const char* field, float value, float current) const;
  void PushSettings();

  NavAgentSettings settings_;
  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool stopped_ = false;
  NavigationSystem* system_ = nullptr;  // set while registered
  int slot_ = -1;
};

// The name the game's code uses for the same component.
using NavMeshAgent = NavAgent;

}  // namespace engine
