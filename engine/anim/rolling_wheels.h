#pragma once
// RollingWheels: turns a vehicle's wheels by how far it rolls, for a vehicle moved along a path
// rather than by the vehicle kit (the traffic). Each frame the object's travel along its forward
// axis turns every wheel part about its axle (x) by that distance over the wheel's radius, so a
// stopped car's wheels stand still and a reversing one's turn back. Wheels are part paths below
// the object as animation tracks name them ("*/wheel_fl" for whichever model it shows); a path
// that names nothing is skipped, so one list serves models with four wheels and with six.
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
  float radius = 0.35f;  // metres

  // Called by the animation system once per frame.
  void advance(float dt);

protected:
  void onEnable() override;
  void onDisable() override;

private:
  std::vector<Ref<SceneObject>> parts_;
  bool found_ = false;
  bool placed_ = false;
  Vec3 last_;
  float angle_ = 0;  // degrees
};

}  // namespace mf
