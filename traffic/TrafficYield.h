#pragma once
// TrafficYield: keeps a traffic vehicle from driving into the player or into the vehicle ahead.
// Its mover (the waypoint mover or a spline follower) pushes it through anything, since it moves
// the transform, not a body; so each physics step a short ray looks ahead from the front bumper,
// and while a player body or another traffic vehicle is on it the mover is held. It drives on when
// the way is clear. A vehicle that stopped at the end of its path stays stopped: only a hold this
// behaviour made is released. Held up by the player, it sends "playhorn1" to its object.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class MySimpleWpSystem;
namespace mf {
class SplineFollower;
}

class TrafficYield : public mf::Behaviour {
  MF_COMPONENT(TrafficYield, mf::Behaviour)
public:
  mf::Ref<MySimpleWpSystem> mover;       // found on the same object when both are left empty
  mf::Ref<mf::SplineFollower> follower;  // likewise
  float lookAhead = 6.0f;           // metres of clear road wanted in front of the bumper
  float bumper = 2.4f;              // from the car's origin to its front, along its forward axis
  float height = 0.6f;              // of the ray above the car's origin

  bool holding() const { return holding_; }

  void start() override;
  void fixedUpdate() override;

private:
  enum class Blocker { None, Player, Vehicle };
  Blocker blocked() const;
  bool moving() const;
  void hold(bool stop);
  bool holding_ = false;
};
