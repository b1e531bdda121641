/*
 * Supplies the world and the car that vehicle tests drive. reset() swaps in a new world and
 * registers the UI, vehicle and physics systems in that order, while staticBox() and car() fill
 * its scene. A Car holds plain pointers into that scene, so it must not be used after the next
 * reset().
 */
#include "vehicle_fixture.h"

#include "engine/reflect/describe.h"

namespace mf::test {

MF_DESCRIBE(FixedStep) {}

int Car::grounded() const {
  int n = 0;
  for (int i = 0; i < controller->wheelCount(); ++i) n += controller->wheelGrounded(i) ? 1 : 0;
  return n;
}

void VehicleTest::reset() {
  worldPtr = std::make_unique<World>();
  worldPtr->addSystem(std::make_unique<ui::UiSystem>());
  worldPtr->addSystem(std::make_unique<VehicleSystem>());
  worldPtr->addSystem(std::make_unique<PhysicsSystem>());
}

SceneObject& VehicleTest::staticBox(const std::string& name, Vec3 at, Vec3 size, Quat rotation) {
  SceneObject& o = scene().createObject(name);
  o.transform().setPositionAndRotation(at, rotation);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

Car VehicleTest::car(const std::string& name, Vec3 at, Quat rotation) {
  Car c;
  SceneObject& o = scene().createObject(name);
  o.transform().setPositionAndRotation(at, rotation);
  o.addComponent<BoxCollider>().setSize({1.8f, 0.6f, 4.2f});
  c.body = &o.addComponent<Rigidbody>();
  c.body->mass = 1200;
  c.controller = &o.addComponent<VehicleController>();
  // One index runs through mounts, names and Car::visuals: 0 and 1 are the front pair at z = 1.35,
  // 2 and 3 the rear pair, and the tests on i below rely on that order.
  const Vec3 mounts[4] = {{-0.8f, -0.1f, 1.35f}, {0.8f, -0.1f, 1.35f}, {-0.8f, -0.1f, -1.35f}, {0.8f, -0.1f, -1.35f}};
  const char* names[4] = {"FL", "FR", "RL", "RR"};
  for (int i = 0; i < 4; ++i) {
    SceneObject& mount = scene().createObject(std::string("Wheel") + names[i], &o);
    mount.transform().setLocalPosition(mounts[i]);
    auto& w = mount.addComponent<VehicleWheel>();
    w.steer = i < 2;
    w.drive = w.handbrake = i >= 2;
    SceneObject& visual = scene().createObject(std::string("Tyre") + names[i], &o);
    w.visual = visual;
    c.visuals[static_cast<std::size_t>(i)] = &visual;
  }
  c.object = &o;
  return c;
}

}  // namespace mf::test
