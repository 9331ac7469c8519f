/*
 * The component side of a navigation agent: it holds the settings, destination and stopped flag,
 * and passes changes on to its slot in the NavigationSystem. The slot exists only between OnEnable
 * and OnDisable, and system_ is null outside that span. Calls that change state store the value
 * first and forward it only when registered, so a disabled agent can still be configured. Input is
 * checked before anything is stored, so a refused value leaves the agent as it was.
 */
#include "platform/nav/NavAgent.h"

#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(const glm::vec3& v) {
  std::ostringstream text;
  text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return text.str();
}

// Out of line, so the every-frame path of SetDestination stays short.
[[gnu::noinline, gnu::cold]] bool RefuseDestination(const GameObject& object, const glm::vec3& destination) {
  Debug::LogError("NavAgent on '" + object.name() + "': destination " + Describe(destination) +
                  " is not finite; the destination stays as it was");
  return false;
}
}  // namespace

NavAgent::~NavAgent() {
  // Normally OnDisable has already taken the agent out of the system.
  if (system_) system_->Unregister(slot_);
}

void NavAgent::OnEnable() {
  system_ = &world().System<NavigationSystem>();
  slot_ = system_->Register(*this);
}

// Must name the same system that OnEnable registers with.
WorldSystem* NavAgent::RegistersWith() const { return &world().System<NavigationSystem>(); }

void NavAgent::OnDisable() {
  if (!system_) return;
  system_->Unregister(slot_);
  // Clearing this turns later setters into plain stores and keeps the destructor from
  // unregistering the slot a second time.
  system_ = nullptr;
  slot_ = -1;
}

// --- Destination -----------------------------------------------------------------------------

bool NavAgent::SetDestination(const glm::vec3& destination) {
  if (!Finite(destination)) return RefuseDestination(gameObject(), destination);
  destination_ = destination;
  hasDestination_ = true;
  // A pointer lets one call cover both cases: ResetPath passes null for "no destination".
  if (system_) system_->ApplyDestination(slot_, &destination_);
  return true;
}

void NavAgent::ResetPath() {
  // destination_ keeps its old value, so destination() means something only while hasDestination()
  // is true.
  hasDestination_ = false;
  if (system_) system_->ApplyDestination(slot_, nullptr);
}

float NavAgent::remainingDistance() const {
  if (!hasDestination_) return 0.0f;
  glm::vec2 position;
  // While registered, the system's position is used rather than the transform's.
  if (system_) {
    position = system_->PositionOf(slot_);
  } else {
    const glm::vec3 world = transform().position();
    position = {world.x, world.z};
  }
  // Height is left out: from the origin to (3, 9, 4) the distance is 5.
  return glm::length(glm::vec2(destination_.x, destination_.z) - position);
}

// --- Motion ----------------------------------------------------------------------------------

glm::vec3 NavAgent::velocity() const {
  if (!system_) return glm::vec3(0.0f);
  const glm::vec2 v = system_->VelocityOf(slot_);
  // The system works on the ground plane, so the second component of its vector is world z.
  return {v.x, 0.0f, v.y};
}

void NavAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (system_) system_->ApplyStopped(slot_, stopped);
}

bool NavAgent::Warp(const glm::vec3& position) {
  if (!Finite(position)) {
    Debug::LogError("NavAgent on '" + gameObject().name() + "': Warp to " + Describe(position) +
                    " refused, the position is not finite");
    return false;
  }
  transform().SetPosition(position);
  // Placed after the object has moved, from the position read back from the transform, so both
  // agree.
  if (system_) system_->Place(slot_, transform().position());
  return true;
}

// --- Settings --------------------------------------------------------------------------------

bool NavAgent::CheckSetting(const char* field, float value, float current) const {
  // Zero passes. The finite test is needed for infinity, which the comparison alone would let
  // through.
  if (std::isfinite(value) && value >= 0.0f) return true;
  Debug::LogError("NavAgent on '" + gameObject().name() + "': " + field + " " + std::to_string(value) +
                  " refused, it must be a finite number >= 0; it stays " + std::to_string(current));
  return false;
}

void NavAgent::PushSettings() {
  // Sends the whole struct even for one changed field, so a setter must store its value before
  // calling this.
  if (system_) system_->ApplySettings(slot_, settings_);
}

bool NavAgent::SetSettings(const NavAgentSettings& settings) {
  const NavAgentSettings& now = settings_;
  // Checking stops at the first bad field, so one error line is logged, and nothing is stored
  // unless all five pass.
  const bool ok = CheckSetting("speed", settings.speed, now.speed) &&
                  CheckSetting("acceleration", settings.acceleration, now.acceleration) &&
                  CheckSetting("angularSpeed", settings.angularSpeed, now.angularSpeed) &&
                  CheckSetting("radius", settings.radius, now.radius) &&
                  CheckSetting("stoppingDistance", settings.stoppingDistance, now.stoppingDistance);
  if (!ok) return false;
  settings_ = settings;
  PushSettings();
  return true;
}

// The setters from here on share one pattern: check against the current value, store, push. A
// refusal returns before the store, so neither the agent nor the system changes.
bool NavAgent::SetSpeed(float unitsPerSecond) {
  if (!CheckSetting("speed", unitsPerSecond, settings_.speed)) return false;
  settings_.speed = unitsPerSecond;
  PushSettings();
  return true;
}

bool NavAgent::SetAcceleration(float unitsPerSecondSquared) {
  if (!CheckSetting("acceleration", unitsPerSecondSquared, settings_.acceleration)) return false;
  settings_.acceleration = unitsPerSecondSquared;
  PushSettings();
  return true;
}

bool NavAgent::SetAngularSpeed(float degreesPerSecond) {
  if (!CheckSetting("angularSpeed", degreesPerSecond, settings_.angularSpeed)) return false;
  // Stored and passed on in degrees; no conversion happens here.
  settings_.angularSpeed = degreesPerSecond;
  PushSettings();
  return true;
}

bool NavAgent::SetRadius(float radius) {
  if (!CheckSetting("radius", radius, settings_.radius)) return false;
  settings_.radius = radius;
  PushSettings();
  return true;
}

bool NavAgent::SetStoppingDistance(float distance) {
  if (!CheckSetting("stoppingDistance", distance, settings_.stoppingDistance)) return false;
  // Takes effect in the system at once only if the agent is registered; otherwise it is just kept
  // in settings_.
  settings_.stoppingDistance = distance;
  PushSettings();
  return true;
}

}  // namespace engine
