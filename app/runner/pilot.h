#pragma once
// How the runner moves whichever body is active, the way a player would: only through the input
// axes. One pilot per kind of body (on foot, on wheels, in the air); go-to and attack ask for the
// active one and never look at which kind it is.
#include <memory>

#include "engine/core/math.h"

namespace mf {
class SceneObject;
}

namespace mf::app {

class Runner;

class Pilot {
public:
  virtual ~Pilot() = default;
  // The body being moved.
  virtual SceneObject& body() = 0;
  // One frame of moving toward `goal`; true once it is within `radius` m on the ground plane and
  // has come to rest there.
  virtual bool steer(const Vec3& goal, float radius) = 0;
  // Turns the body toward `goal` on the spot, as well as the body can; true once it faces it.
  virtual bool face(const Vec3& goal) = 0;
  // Lets go of every axis this pilot holds.
  virtual void letGo() = 0;
};

// A pilot for the active body: a walking character (the robot, the tiger), the flying car or the
// active vehicle.
// Null when no body is active.
std::unique_ptr<Pilot> activePilot(Runner& runner);

}  // namespace mf::app
