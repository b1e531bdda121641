#pragma once
// ParticleSystem: a CPU-simulated particle effect (fire, nitro flame, sparks), drawn by the
// renderer as billboards from particles(). Particles live in world space; they move on with their
// own velocity and gravity, grow or shrink, and fade from the start to the end colour.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mf {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color;
};

class ParticleSystem : public Component {
  MF_COMPONENT(ParticleSystem, Component)
public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;      // seconds of emission when not looping
  float emissionRate = 10.0f; // particles per second
  int burst = 0;              // particles emitted at once by play()
  float lifetime = 1.0f;
  float startSpeed = 5.0f;
  float spreadAngle = 25.0f;  // degrees off the object's forward axis
  float gravity = 0.0f;       // downward acceleration
  float startSize = 1.0f;
  float endSize = 0.0f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  int maxParticles = 500;
  int seed = 1;

  // Starts emitting; already playing, it goes on undisturbed.
  void play();
  // Stops emitting; the particles in flight live out their lives.
  void stop();
  // Removes every particle.
  void clear() { particles_.clear(); }
  // From play() until stop(), or until a non-looping effect has run its duration and its last
  // particle has died.
  bool isPlaying();
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void simulate(float dt);

protected:
  void onEnable() override;
  void onDisable() override;

private:
  void emit(int count);
  float random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float elapsed_ = 0;
  float pending_ = 0;  // fractional particles carried to the next step
  std::uint32_t rng_ = 0;
};

}  // namespace mf
