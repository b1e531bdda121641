#pragma once
// RollingWheels: turns a vehicle's wheels by how far it rolls, for a vehicle moved along a path
// rather than by the vehicle kit (the traffic). Each frame the object's travel along its forward
// axis turns every wheel part about its axle (x) by that distance over the wheel's radius, so a
// stopped car's wheels stand still and a reversing one's turn back. Wheels are part paths below
// the object as animation tracks name them ("*/wheel_fl" for whichever model it shows); a path
// that names nothing is skipped, so one list serves models with four wheels and with six.
//
// The wheels that `steering` also names (the front ones) turn into the bend the object is taking:
// the angle a car with that wheelbase would steer to follow the curve it moved along this frame
// (its change of heading over the distance rolled), eased so that a path's sample points do not
// make the wheels twitch, and held while the car stands.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf {

class RollingWheels : public Component {
  MF_COMPONENT(RollingWheels, Component)
public:
  List<std::string> wheels;
  List<std::string> steering;  // those of the wheels that steer
  float radius = 0.35f;        // metres
  float wheelbase = 2.4f;      // metres from the rear axle to the front one
  float maxSteer = 35;         // degrees either way

  // Called by the animation system once per frame.
  void advance(float dt);

protected:
  void onEnable() override;
  void onDisable() override;

private:
  struct Wheel {
    Ref<SceneObject> part;
    bool steers = false;
  };
  void findWheels();

  std::vector<Wheel> parts_;
  bool found_ = false;
  bool placed_ = false;
  Vec3 last_;
  float lastHeading_ = 0;  // degrees about the up axis
  float angle_ = 0;        // degrees
  float steer_ = 0;        // degrees
};

}  // namespace mf
