/*
 * Exercises the particle pool without a renderer: emission is limited by capacity, Update ages and
 * moves the particles, and the seed decides their directions and speeds.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleBurst.h"

using namespace engine;

namespace {

TEST(ParticleBurst, BurstsFillUpToCapacityAndExpireAfterTheirLifetime) {
  ParticleBurst burst(20);
  BurstSettings settings;
  settings.count = 15;
  settings.lifetime = 0.5f;
  EXPECT_EQ(burst.Emit(settings, {0, 1, 0}), 15);
  EXPECT_EQ(burst.Emit(settings, {0, 1, 0}), 5);  // cut short: only 5 places left
  EXPECT_EQ(burst.LiveCount(), 20);
  burst.Update(0.3f);
  EXPECT_EQ(burst.LiveCount(), 20);
  // The total age is now 0.55 s, past the 0.5 s lifetime, so the places become free for the next
  // burst.
  burst.Update(0.25f);
  EXPECT_EQ(burst.LiveCount(), 0);
  EXPECT_EQ(burst.Emit(settings, {0, 0, 0}), 15);  // room again
}

TEST(ParticleBurst, ParticlesFlyOutwardAndFallUnderGravity) {
  ParticleBurst burst(64, 7);
  BurstSettings settings;
  settings.count = 64;
  settings.upwardBias = 1.0f;
  settings.minSpeed = 2.0f;
  settings.maxSpeed = 3.0f;
  settings.gravity = 10.0f;
  const glm::vec3 origin(1, 2, 3);
  burst.Emit(settings, origin);
  // A copy, because Update changes the particles and the old velocities are needed for comparison.
  std::vector<ParticleBurst::Particle> before = burst.Particles();
  for (const auto& p : before) {
    EXPECT_GE(p.velocity.y, 0.0f);
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 3.0f + 1e-4f);
  }
  burst.Update(0.1f);
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto& p = burst.Particles()[i];
    // Gravity 10 over 0.1 s takes 1 off the vertical speed. The position is then moved with the
    // new velocity, not the old one.
    EXPECT_NEAR(p.velocity.y, before[i].velocity.y - 1.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(p.position, origin + p.velocity * 0.1f), 0.0f, 1e-4f);
  }
}

TEST(ParticleBurst, SameSeedRepeatsTheSameBurst) {
  ParticleBurst a(32, 99), b(32, 99), c(32, 100);
  BurstSettings settings;
  a.Emit(settings, {0, 0, 0});
  b.Emit(settings, {0, 0, 0});
  c.Emit(settings, {0, 0, 0});
  EXPECT_EQ(a.Particles()[5].velocity, b.Particles()[5].velocity);
  EXPECT_NE(a.Particles()[5].velocity, c.Particles()[5].velocity);
}

}  // namespace
