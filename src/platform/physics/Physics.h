#pragma once
// Static facade over the current world's PhysicsWorld: the layer collision matrix and queries.
// Each world has its own matrix (all pairs collide in a new world).
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

class Physics {
 public:
  static constexpr uint32_t kAllLayers = ~0u;

  // Makes colliders on layers a and b stop (ignore = true) or resume touching. Pairs already
  // touching end with OnTriggerExit at the next step. Layers outside 0..31: an error line.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // The nearest collider entered by the ray within maxDistance, on the layers of layerMask.
  // See PhysicsWorld::Raycast. O(colliders).
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers = true);
};

}  // namespace engine
