#pragma once
// VehicleWheel: one wheel of a car. Put it on an object below the car's VehicleController, at the
// point where the suspension meets the body; the controller uses the wheels of its descendants in
// hierarchy order (front left, front right, rear left, rear right for a car). The suspension hangs
// straight down from that point in the car's frame. `visual` is the wheel's model: the kit moves it
// with the suspension, turns it with the steering and spins it with the road. A wheel of a model
// that the car's ModelRenderer builds at run time cannot be named in the scene file, so
// `visualPath` may name it instead, as a path of children below the car ("car/wheel_rl").
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace mf {

class SceneObject;

class VehicleWheel : public Component {
  MF_COMPONENT(VehicleWheel, Component)
public:
  float radius = 0.35f;
  float suspensionRestLength = 0.35f;  // spring length at rest, without load
  float maxSuspensionTravel = 0.3f;    // how far the spring may compress
  float suspensionStiffness = 30.0f;   // spring rate per unit of body mass
  float dampingCompression = 2.5f;     // damping while compressing, per unit of body mass
  float dampingRelaxation = 3.5f;      // damping while extending
  float frictionSlip = 2.0f;           // grip: the tyre slides beyond this times its load
  // How much of the tyre's side grip can tip the body over: 1 acts at the road, 0 at the height
  // of the body's centre. Low values keep a car from rolling in hard turns.
  float rollInfluence = 0.1f;
  bool steer = false;      // turned by the steering input
  bool drive = false;      // driven by the engine
  bool handbrake = false;  // held by the handbrake
  Ref<SceneObject> visual;
  std::string visualPath;  // used while `visual` is empty
};

}  // namespace mf
