#include "app/runner/pilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/runner/drive_to.h"
#include "app/runner/fly_to.h"
#include "app/runner/runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/character/character_controller.h"
#include "engine/kits/flight/flight_controller.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/kits/vehicle/vehicle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_system.h"

namespace mf::app {
namespace {

constexpr float kFacing = 12.0f;  // degrees: near enough to straight ahead

float headingError(const Vec3& forward, const Vec3& from, const Vec3& goal) {
  const float want = std::atan2(goal.x - from.x, goal.z - from.z);
  const float have = std::atan2(forward.x, forward.z);
  float d = (want - have) * kRadToDeg;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

// On foot: the stick pushed toward the goal, in the view of the body's camera, as the character
// kit reads it. The body turns toward where it walks.
class WalkerPilot : public Pilot {
public:
  WalkerPilot(ThirdPersonCharacter& walker, ui::Input& input) : walker_(walker), input_(input) {}
  SceneObject& body() override { return walker_.object(); }

  bool steer(const Vec3& goal, float radius) override {
    const Vec3 at = walker_.transform().position();
    const float d = groundDistance(at, goal);
    if (d <= radius) {
      letGo();
      return true;
    }
    // Slow down over the last metre so the body stops inside the radius.
    push(goal, std::clamp((d - radius) / 1.0f + 0.3f, 0.3f, 1.0f));
    return false;
  }

  bool face(const Vec3& goal) override {
    const float error = headingError(walker_.transform().forward(), walker_.transform().position(), goal);
    if (std::fabs(error) <= kFacing) {
      letGo();
      return true;
    }
    push(goal, 0.15f);  // a small step toward it turns the body round
    return false;
  }

  void letGo() override {
    input_.clearAxisOverride("moveX");
    input_.clearAxisOverride("moveY");
  }

private:
  void push(const Vec3& goal, float amount) {
    Vec3 forward = walker_.camera ? walker_.camera->transform().forward() : Vec3::forward();
    forward.y = 0;
    forward = forward.lengthSquared() > 1e-6f ? forward.normalized() : Vec3::forward();
    const Vec3 right{forward.z, 0, -forward.x};
    Vec3 to = goal - walker_.transform().position();
    to.y = 0;
    if (to.lengthSquared() < 1e-6f) return letGo();
    to = to.normalized() * amount;
    input_.setAxisOverride("moveX", dot(to, right));
    input_.setAxisOverride("moveY", dot(to, forward));
  }

  ThirdPersonCharacter& walker_;
  ui::Input& input_;
};

// On wheels: the drive-to driver's pedals and wheel.
class CarPilot : public Pilot {
public:
  CarPilot(VehicleController& car, ui::Input& input) : car_(car), input_(input) {}
  SceneObject& body() override { return car_.object(); }

  bool steer(const Vec3& goal, float radius) override {
    Pedals p = driver_.step(view(), goal, radius);
    if (p.arrived) {
      letGo();
      return true;
    }
    // A radius under a metre is a ram: no slowing down once the nose points at it.
    if (radius < 1 && std::fabs(p.steering) < 0.35f) {
      p.throttle = 1;
      p.brake = 0;
    }
    hold(p);
    return false;
  }

  // A car turns only while it moves: creep round toward the goal.
  bool face(const Vec3& goal) override {
    const Transform& t = car_.transform();
    const float error = headingError(t.forward(), t.position(), goal);
    if (std::fabs(error) <= kFacing) {
      letGo();
      return true;
    }
    Pedals p;
    p.steering = error > 0 ? 1.0f : -1.0f;
    p.throttle = car_.speedKmh() < 8 ? 0.4f : 0;
    hold(p);
    return false;
  }

  void letGo() override {
    for (std::string_view axis : {kThrottleAxis, kBrakeAxis, kSteeringAxis}) input_.clearAxisOverride(axis);
  }

private:
  CarView view() const {
    const Transform& t = car_.transform();
    const Rigidbody* body = car_.object().getComponent<Rigidbody>();
    return {t.position(), t.forward(), t.right(), car_.speedKmh(), body ? dot(body->velocity, t.forward()) : 0.0f};
  }
  void hold(const Pedals& p) {
    input_.setAxisOverride(std::string(kThrottleAxis), p.throttle);
    input_.setAxisOverride(std::string(kBrakeAxis), p.brake);
    input_.setAxisOverride(std::string(kSteeringAxis), p.steering);
  }

  VehicleController& car_;
  ui::Input& input_;
  Driver driver_;
};

// In the air: the fly-to pilot's sticks. It goes to a point as fly-to does; it faces a target from
// a fighting position off it and above it, where the nose guns reach, and keeps that position
// while it fires.
class FlyerPilot : public Pilot {
public:
  FlyerPilot(FlightController& plane, ui::Input& input) : plane_(plane), input_(input) {}
  SceneObject& body() override { return plane_.object(); }

  bool steer(const Vec3& goal, float radius) override {
    const Sticks s = pilot_.step(viewOf(plane_), goal, radius);
    if (s.arrived) {
      letGo();
      return true;
    }
    holdSticks(input_, s);
    return false;
  }

  bool face(const Vec3& goal) override {
    bool facing = false;
    holdSticks(input_, pilot_.engage(viewOf(plane_), goal, facing));
    return facing;
  }

  void letGo() override { letGoSticks(input_); }

private:
  FlightController& plane_;
  ui::Input& input_;
  FlightPilot pilot_;
};

ThirdPersonCharacter* activeWalker(const std::vector<Transform*>& list) {
  for (Transform* t : list) {
    SceneObject& o = t->object();
    if (!o.activeInHierarchy()) continue;
    if (auto* w = o.getComponent<ThirdPersonCharacter>(); w && w->isActiveAndEnabled()) return w;
    if (auto* w = activeWalker(t->children())) return w;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Pilot> activePilot(Runner& runner) {
  ui::UiSystem* ui = ui::UiSystem::of(runner.world());
  if (!ui) return nullptr;
  Scene& scene = runner.world().scene();
  if (ThirdPersonCharacter* walker = activeWalker(scene.rootTransforms()))
    return std::make_unique<WalkerPilot>(*walker, ui->inputState());
  if (FlightController* plane = FlightController::active(scene))
    return std::make_unique<FlyerPilot>(*plane, ui->inputState());
  if (VehicleController* car = VehicleController::active(scene))
    return std::make_unique<CarPilot>(*car, ui->inputState());
  return nullptr;
}

}  // namespace mf::app
