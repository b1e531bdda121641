#pragma once
// A headless world with physics and the launcher kit: a floor, a gun on a still body, projectile
// templates of each kind, and DamageProbe, a receiver of the kit's damage message.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/launcher/launcher.h"
#include "engine/kits/launcher/launcher_scene.h"
#include "engine/kits/launcher/projectile.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace mf::test {

// Counts the damage it is sent and who sent it.
class DamageProbe : public Behaviour {
  MF_COMPONENT(DamageProbe, Behaviour)
public:
  int total = 0;
  int hits = 0;
  std::vector<Ref<SceneObject>> killers;
  void ApplyDamage(int damage, Ref<SceneObject> killer) {
    total += damage;
    ++hits;
    killers.push_back(killer);
  }
};

class LauncherTest : public ::testing::Test {
protected:
  static constexpr float kFrame = 0.02f;
  World world;
  Scene& scene = world.scene();
  log::Capture logs;
  SceneObject& shooter = scene.createObject("Shooter");
  SceneObject& gunObject = scene.createObject("Gun", &shooter);
  Launcher* gun = nullptr;

  LauncherTest();
  // A projectile template, inactive, of `kind`; physical kinds get a small body.
  SceneObject& projectileTemplate(ProjectileKind kind, int damage = 10, float speed = 200);
  // A box that takes damage, tagged `tag`, standing on the floor at `at`.
  SceneObject& target(const char* name, Vec3 at, const char* tag = "Enemy", Vec3 size = {1, 2, 1});
  SceneObject& wall(Vec3 at, Vec3 size);
  DamageProbe& probe(SceneObject& o) { return *o.getComponent<DamageProbe>(); }
  void run(float seconds);
  LauncherScene& kit() { return scene.service<LauncherScene>(); }
};

}  // namespace mf::test
