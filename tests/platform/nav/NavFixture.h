/*
 * Creates navigation agents in a test world and measures them on the ground plane, building on the
 * world and frame stepping inherited from WorldFixture.
 */
#pragma once
// A world at 60 Hz with helpers to make navigation agents and read where they stand.
#include <cmath>
#include <string>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/GameObject.h"
#include "support/WorldFixture.h"

class NavFixture : public WorldFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  engine::NavigationSystem& nav() { return world.System<engine::NavigationSystem>(); }

  engine::NavAgent* MakeAgent(const std::string& name, glm::vec3 position, float speed = 3.5f,
                              float acceleration = 8.0f, float radius = 0.15f, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    // Set after parenting and in world space, so a parent does not shift the given position.
    object->transform().SetPosition(position);
    auto* agent = object->AddComponent<engine::NavAgent>();
    agent->SetSpeed(speed);
    agent->SetAcceleration(acceleration);
    agent->SetRadius(radius);
    return agent;
  }

  static glm::vec3 At(const engine::NavAgent* agent) { return agent->transform().position(); }
  // Height is ignored: (0, 0, 0) and (3, 9, 4) are 5 apart.
  static float Ground(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};
