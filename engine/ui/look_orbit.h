#pragma once
// LookOrbit: how far the player has swung a chase camera round its target. The look axes
// (lookX, lookY: keys, the right stick) turn it at `turnRate`, and a drag on the open view turns it
// by `dragRate` per pixel. After `returnDelay` seconds with no look input the swing eases back to
// nothing, so the view settles behind the body again. Both chase cameras (the car's and the one on
// foot) use it, so every body looks round the same way.
#include "engine/core/math.h"

namespace mf {
class World;
}

namespace mf::ui {

class Input;

class LookOrbit {
public:
  float turnRate = 120.0f;   // degrees per second at full axis
  float dragRate = 0.3f;     // degrees per pixel dragged
  float returnDelay = 1.5f;  // seconds without input before the view swings back
  float returnRate = 3.0f;   // per second, exponential
  float minPitch = -20.0f;   // degrees the view may drop below its resting angle
  float maxPitch = 50.0f;    // and rise above it

  // Reads this frame's look input and advances the swing by dt seconds.
  void update(const Input& in, float dt);
  // The same from the world's UI input, when there is one.
  void update(World& world, float dt);

  // The camera's offset from the point it circles: at rest `back` (a unit vector on the ground
  // plane pointing from the target to the camera) times `distance` plus `height` straight up;
  // swung, the same length turned by the yaw round the vertical and raised by the pitch.
  Vec3 offset(Vec3 back, float distance, float height) const;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  void reset();

private:
  float yaw_ = 0, pitch_ = 0;
  float idle_ = 0;
};

}  // namespace mf::ui
