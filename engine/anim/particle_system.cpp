/*
 * Simulates particles on the CPU. play resets the emission clock and emits the burst; each
 * simulate then ages and moves the living particles, drops the dead and emits new ones while
 * emitting_ is set. playing_ outlasts emitting_ when a non-looping effect runs out, until its last
 * particle dies, whereas stop clears both at once.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(ParticleSystem) {
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("loop", &ParticleSystem::loop);
  t.field("duration", &ParticleSystem::duration);
  t.field("emissionRate", &ParticleSystem::emissionRate);
  t.field("burst", &ParticleSystem::burst);
  t.field("lifetime", &ParticleSystem::lifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("spreadAngle", &ParticleSystem::spreadAngle);
  t.field("gravity", &ParticleSystem::gravity);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("endSize", &ParticleSystem::endSize);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("endColor", &ParticleSystem::endColor);
  t.field("maxParticles", &ParticleSystem::maxParticles);
  t.field("seed", &ParticleSystem::seed);
  t.method("play", &ParticleSystem::play);
  t.method("stop", &ParticleSystem::stop);
  t.method("isPlaying", &ParticleSystem::isPlaying);
}

void ParticleSystem::onEnable() {
  EnabledList<ParticleSystem>::add(*this);
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  EnabledList<ParticleSystem>::remove(*this);
  // Switched off, an effect disappears at once, in flight or not.
  playing_ = emitting_ = false;
  particles_.clear();
}

void ParticleSystem::play() {
  // An effect that has finished emitting but still has particles in flight gets past this and
  // starts a new run.
  if (playing_ && emitting_) return;
  // Seeded once, so a later play continues the random sequence and does not repeat the first run.
  if (rng_ == 0) rng_ = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
  playing_ = emitting_ = true;
  elapsed_ = 0;
  pending_ = 0;
  emit(burst);
}

void ParticleSystem::stop() {
  playing_ = false;
  emitting_ = false;
}

bool ParticleSystem::isPlaying() { return playing_; }

float ParticleSystem::random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits over 2^24 give a value from 0 up to but not including 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

// New particles start at the object's current position, and those beyond maxParticles are dropped,
// not postponed. The square root on the tilt keeps them from crowding the axis: only a quarter
// fall within half the spread angle.
void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rot = t.rotation();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction inside the cone around forward: tilt by up to the spread, then spin round.
    const float tilt = spreadAngle * std::sqrt(random01());
    const float spin = 360.0f * random01();
    const Vec3 dir = rot * (Quat::angleAxis(spin, Vec3::forward()) * (Quat::angleAxis(tilt, Vec3::right()) * Vec3::forward()));
    particles_.push_back({origin, dir * startSpeed, 0.0f, std::max(0.001f, lifetime), startSize, startColor});
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = startSize + (endSize - startSize) * k;
    p.color = {startColor.r + (endColor.r - startColor.r) * k, startColor.g + (endColor.g - startColor.g) * k,
               startColor.b + (endColor.b - startColor.b) * k, startColor.a + (endColor.a - startColor.a) * k};
  }
  // Removing the dead before emitting frees their places under maxParticles in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    elapsed_ += dt;
    float span = dt;
    if (!loop && elapsed_ >= duration) {
      // Only the part of the step before the end emits: with a duration of 5, a step of 0.3 from
      // 4.9 gives a span of 0.1.
      span = std::max(0.0f, dt - (elapsed_ - duration));
      emitting_ = false;
    }
    pending_ += emissionRate * span;
    const int n = static_cast<int>(pending_);
    // At 10 per second and steps of 0.016 s, each step adds 0.16; the seventh reaches 1.12, emits
    // one particle and carries 0.12 over.
    pending_ -= static_cast<float>(n);
    emit(n);
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace mf
