/*
 * Emit adds particles with random directions up to the fixed capacity, Update ages and removes
 * them, and Submit turns the survivors into billboards for the renderer's open pass.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/Renderer.h"

namespace engine {

// A zero seed is replaced because xorshift never leaves the state zero.
ParticleBurst::ParticleBurst(int capacity, std::uint32_t seed)
    : capacity_(std::max(capacity, 0)), state_(seed != 0 ? seed : 1) {
  particles_.reserve(static_cast<std::size_t>(capacity_));
  quads_.reserve(static_cast<std::size_t>(capacity_));
}

float ParticleBurst::Random01() {
  // xorshift32: small, fast and repeatable for a given seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The upper 24 bits fit a float exactly, so the result lies in [0, 1) and is never rounded up to
  // 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

int ParticleBurst::Emit(const BurstSettings& settings, glm::vec3 origin) {
  const int room = capacity_ - LiveCount();
  const int count = std::clamp(settings.count, 0, room);
  const float bias = std::clamp(settings.upwardBias, 0.0f, 1.0f);
  for (int i = 0; i < count; ++i) {
    // Equal slices of height cover equal areas of a sphere, so bias 0 spreads evenly. Bias 0.6
    // gives heights from -0.4 to 1.
    const float height = (1.0f - bias) * (2.0f * Random01() - 1.0f) + bias * Random01();
    const float angle = glm::two_pi<float>() * Random01();
    const float across = std::sqrt(std::max(0.0f, 1.0f - height * height));
    const glm::vec3 direction(across * std::cos(angle), height, across * std::sin(angle));
    const float speed = settings.minSpeed + (settings.maxSpeed - settings.minSpeed) * Random01();
    particles_.push_back({origin, direction * speed, settings.colour, settings.size, 0.0f,
                          std::max(settings.lifetime, 1e-3f), settings.gravity});
  }
  return count;
}

void ParticleBurst::Update(float dt) {
  for (Particle& p : particles_) {
    p.velocity.y -= p.gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  // Removal follows ageing, so in Submit the remaining share of life is above zero after an
  // update.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::Submit(Renderer& renderer) {
  quads_.clear();
  for (const Particle& p : particles_) {
    const float left = 1.0f - p.age / p.lifetime;
    const float size = p.size * left;
    glm::vec4 colour = p.colour;
    colour.a *= left;
    // The corner is offset by half the size, which keeps the dot centred on its position while it
    // shrinks.
    quads_.push_back({glm::vec4(p.position, 0.0f), glm::vec4(-0.5f * size, -0.5f * size, size, size),
                      glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), colour});
  }
  renderer.SubmitBillboards(0, QuadStyle::SoftDot, quads_);
}

}  // namespace engine
