#pragma once
// bodysound: the sounds a player body makes as it moves, on the body's own object (beside its
// Rigidbody, so that it hears the body's collisions).
// - `loop` (engine, servo whine, hum) plays while the body is active; its pitch and volume follow
//   how hard the body works: the engine's revs for a car (so a gear change drops the note), else
//   the body's speed over `topSpeed`, or the input axis `axis` (the flying car's thrust) if higher.
// - `steps` plays `stepClip` every `stride` metres walked on the ground (footsteps, paws).
// - `squeal` (a loop) is heard while the body slides sideways faster than `squealSpeed`.
// - `thumpClip` is played on `steps` at every collision, louder the harder the hit.
// - `greetClip` is played on `steps` when the body comes in (the tiger's growl on a change).
// Every reference may be left empty; that sound is then not made.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace mf {
class AudioSource;
}

class bodysound : public mf::Behaviour {
  MF_COMPONENT(bodysound, mf::Behaviour)
public:
  mf::Ref<mf::AudioSource> loop;
  float idlePitch = 0.7f;
  float fullPitch = 1.8f;
  float idleVolume = 0.35f;
  float topSpeed = 10.0f;  // m/s at which the loop is at full pitch, when there is no engine
  std::string axis;        // an input axis that also drives the loop; empty for none

  mf::Ref<mf::AudioSource> steps;
  std::string stepClip;
  float stride = 0;        // metres per step; 0: no steps

  mf::Ref<mf::AudioSource> squeal;
  float squealSpeed = 3.0f;  // m/s of sideways speed before the tyres are heard

  std::string thumpClip;
  float thumpSpeed = 12.0f;  // m/s of impact speed for a full-volume thump; slower hits are quieter

  std::string greetClip;

  // How hard the body works now, 0..1 (what the loop follows).
  float effort() const;
  // Steps sounded since the body came in.
  int stepCount() const { return stepCount_; }

  void update() override;
  void onCollisionEnter(mf::Collision& collision) override;

protected:
  void onEnable() override;
  void onDisable() override;

private:
  float walked_ = 0;
  int stepCount_ = 0;
  bool greet_ = false;
};
