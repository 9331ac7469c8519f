/*
 * Forwards each static call to the PhysicsWorld of whichever world is current at that moment;
 * nothing is cached here, so after a change of world the next call reads or changes the new
 * world's state.
 */
#include "platform/physics/Physics.h"

#include "platform/scene/World.h"

namespace engine {

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  World::Current().System<PhysicsWorld>().layers().SetIgnore(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return World::Current().System<PhysicsWorld>().layers().Ignores(a, b);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers) {
  return World::Current().System<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

}  // namespace engine
