/*
 * Sets up the scene each launcher test starts from: a floor with its top at y = 0 and a gun 1 m
 * above it that fires bullets straight along +z. Tests swap gun->projectile for another template,
 * place targets or walls, and step the world with run().
 */
#include "launcher_fixture.h"

#include "engine/physics/physics_system.h"
#include "engine/reflect/describe.h"

namespace mf::test {

MF_DESCRIBE(DamageProbe) { t.method("ApplyDamage", &DamageProbe::ApplyDamage); }

LauncherTest::LauncherTest() {
  physics::install(world);
  launcher::install(world);
  SceneObject& floor = scene.createObject("Floor");
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<BoxCollider>().setSize({400, 1, 400});
  // Kinematic, so neither gravity nor a blast moves the gun.
  shooter.addComponent<Rigidbody>().isKinematic = true;
  shooter.addComponent<CapsuleCollider>().setCenter({0, 1, 0});
  gunObject.transform().setLocalPosition({0, 1, 0});  // inside the shooter's own capsule
  gun = &gunObject.addComponent<Launcher>();
  // Spread and auto-aim are off so that a shot's path is exact; tests of either turn it on
  // themselves.
  gun->spread = 0;
  gun->autoAim = false;
  gun->projectile = Ref<SceneObject>(projectileTemplate(ProjectileKind::Bullet));
  world.frame(kFrame);
}

SceneObject& LauncherTest::projectileTemplate(ProjectileKind kind, int damage, float speed) {
  SceneObject& o = scene.createObject("Projectile");
  // Inactive before the Projectile is added, so the template itself does not fly or strike
  // anything.
  o.setActive(false);
  auto& p = o.addComponent<Projectile>();
  p.kind = kind;
  p.damage = damage;
  p.speed = speed;
  // Bullet and Blast templates get neither body nor collider; the other kinds move as physics
  // bodies.
  if (kind == ProjectileKind::Shell || kind == ProjectileKind::Rocket || kind == ProjectileKind::Missile) {
    o.addComponent<Rigidbody>().mass = 1;
    o.addComponent<SphereCollider>().setRadius(0.1f);
  }
  return o;
}

SceneObject& LauncherTest::target(const char* name, Vec3 at, const char* tag, Vec3 size) {
  SceneObject& o = scene.createObject(name);
  o.setTag(tag);
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>().setSize(size);
  o.addComponent<DamageProbe>();
  return o;
}

SceneObject& LauncherTest::wall(Vec3 at, Vec3 size) {
  SceneObject& o = scene.createObject("Wall");
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

void LauncherTest::run(float seconds) {
  for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) world.frame(kFrame);
}

}  // namespace mf::test
