#pragma once
// The runner's driver for `drive-to`: the pedals and the steering a player would give to bring a
// car to a point and stop there. It only reads what a player sees (where the car is, which way it
// points, how fast it goes) and answers with the three input axes; the car drives itself.
#include <string>

#include "engine/core/math.h"

namespace mf::app {

class Runner;
struct Command;

struct CarView {
  Vec3 position;
  Vec3 forward;  // unit, world
  Vec3 right;    // unit, world
  float speedKmh = 0;
  float forwardSpeed = 0;  // m/s along `forward`; negative when rolling backwards
};

struct Pedals {
  float throttle = 0;
  float brake = 0;
  float steering = 0;    // -1 left .. 1 right
  bool arrived = false;  // within the radius and down to a crawl: let go of everything
};

// Distance on the ground plane: a car cannot reach a point above or below the road it is on.
float groundDistance(const Vec3& a, const Vec3& b);

// One driver per drive: it remembers whether it is following an arc to the target, driving on
// to get room for a turn, or turning round on full lock.
class Driver {
public:
  // One frame of driving towards `target`, arriving within `radius` metres.
  Pedals step(const CarView& car, const Vec3& target, float radius);

private:
  enum class Mode { Follow, MakeRoom, Turn };
  Mode mode_ = Mode::Follow;
  float turn_ = 1;  // the side of the full-lock turn: 1 right, -1 left
};

// The drive-to command: drives the active vehicle through its input axes, as a player holding the
// pedals and the wheel would, until it is within the radius of the object and down to a crawl.
bool driveTo(Runner& runner, const Command& c, std::string& failure);

}  // namespace mf::app
