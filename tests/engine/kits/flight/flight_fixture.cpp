/*
 * Builds the world, boxes and aircraft that the flight tests share, and steps that world at a
 * fixed rate. Everything made through the helpers lives in the current world.
 */
#include "flight_fixture.h"

namespace mf::test {

void FlightTest::reset() {
  // Replacing the world ends the old one, so take no reference or Aircraft across a reset.
  worldPtr = std::make_unique<World>();
  worldPtr->addSystem(std::make_unique<ui::UiSystem>());
  worldPtr->addSystem(std::make_unique<PhysicsSystem>());
}

SceneObject& FlightTest::staticBox(const std::string& name, Vec3 at, Vec3 size) {
  SceneObject& o = scene().createObject(name);
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

Aircraft FlightTest::aircraft(Vec3 at, float heading) {
  Aircraft a;
  a.object = &scene().createObject("FlyingCar");
  a.object->transform().setPositionAndRotation(at, Quat::angleAxis(heading, Vec3::up()));
  auto& box = a.object->addComponent<BoxCollider>();
  box.setSize({2.2f, 1.2f, 4.6f});
  // Half of the 1.2 m height, which puts the underside at the object's origin.
  box.setCenter({0, 0.6f, 0});
  a.body = &a.object->addComponent<Rigidbody>();
  a.body->mass = 900;
  a.body->useGravity = false;
  a.body->drag = 1;
  a.controller = &a.object->addComponent<FlightController>();
  return a;
}

void FlightTest::run(float seconds, const std::function<void(float)>& each) {
  // Adding 0.5 rounds to the nearest step: 0.2 s gives 10 even if the division lands just under
  // 10.
  const int n = static_cast<int>(seconds / kStep + 0.5f);
  for (int i = 0; i < n; ++i) {
    if (each) each(static_cast<float>(i) * kStep);
    world().frame(kStep);
  }
}

}  // namespace mf::test
