#pragma once
// Short particle bursts (a member popping, a coin sparkle): particles thrown from a point,
// falling under gravity and fading out, updated on the CPU and drawn as soft camera-facing
// dots in one instanced draw. Storage is fixed at construction: no allocation while running,
// and a burst that does not fit is cut short.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace engine {

class Renderer;

struct BurstSettings {
  int count = 16;
  float minSpeed = 1.5f;
  float maxSpeed = 3.5f;
  float upwardBias = 0.6f;  // 0: directions spread over the whole sphere, 1: upper half only
  float lifetime = 0.6f;    // seconds
  float size = 0.12f;       // world units, shrinking to zero at the end of life
  glm::vec4 colour{1.0f};
  float gravity = 9.0f;  // downward acceleration, units/s^2
};

class ParticleBurst {
 public:
  explicit ParticleBurst(int capacity = 1024, std::uint32_t seed = 1);

  // Throws `settings.count` particles from `origin`; returns how many fitted.
  int Emit(const BurstSettings& settings, glm::vec3 origin);
  // Moves every live particle by `dt` seconds and retires the expired ones. Cost: linear.
  void Update(float dt);
  // Queues the live particles into the renderer's open pass as billboards.
  void Submit(Renderer& renderer);

  int LiveCount() const { return static_cast<int>(particles_.size()); }
  int Capacity() const { return capacity_; }

  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 colour;
    float size;
    float age;
    float lifetime;
    float gravity;
  };
  const std::vector<Particle>& Particles() const { return particles_; }

 private:
  float Random01();

  int capacity_;
  std::uint32_t state_;
  std::vector<Particle> particles_;
  std::vector<QuadInstance> quads_;
};

}  // namespace engine
