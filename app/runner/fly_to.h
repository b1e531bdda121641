#pragma once
// The runner's pilot for `fly-to`: the sticks a player would work to bring the flying car to a
// point and hold it there. Far from the point it rises above the rooftops first, turns toward the
// point and flies there at height; near it, it slows to a hover over the point and lets the car
// down (or up) to it. It reads only what a player sees and answers with the input axes.
#include <string>

#include "engine/core/math.h"

namespace mf {
class FlightController;
}

namespace mf::ui {
class Input;
}

namespace mf::app {

class Runner;
struct Command;

struct AircraftView {
  Vec3 position;
  Vec3 forward;  // unit, world
  Vec3 velocity;
};

// What a player sees of the flying car.
AircraftView viewOf(const FlightController& plane);

struct Sticks {
  float throttle = 0, brake = 0, pitch = 0, roll = 0, yaw = 0;
  bool arrived = false;  // within the radius and hovering: let go of everything
};

class FlightPilot {
public:
  // One frame of flying toward `target`, arriving within `radius` metres.
  Sticks step(const AircraftView& plane, const Vec3& target, float radius) const;
  // One frame of holding a fighting position on `target`: hovering a few tens of metres off it (a
  // little below an aircraft, above a roof), nose toward it, where the guns' aim reaches it.
  // `facing` says whether it is in the sights.
  Sticks engage(const AircraftView& plane, const Vec3& target, bool& facing) const;

  float cruiseAltitude = 40;  // m: above every rooftop of the city
};

// Holds the sticks on the input axes, or lets go of them all.
void holdSticks(ui::Input& input, const Sticks& s);
void letGoSticks(ui::Input& input);

// The fly-to command: flies the active flying car through its input axes until it hovers within
// the radius of the object, or until a landing zone takes the controls of the car within it.
bool flyTo(Runner& runner, const Command& c, std::string& failure);

}  // namespace mf::app
