/*
 * Tops up a population by comparing a fresh count of tagged objects with enemyCount in every
 * update. No list of copies is kept, so objects with the tag that came from elsewhere count too.
 * timeSpawn links the frames: it grows by one per update and returns to zero only on a spawn.
 */
#include "objectives/Spawner.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_renderer.h"

using namespace mf;

MF_DESCRIBE(Spawner) {
  t.field("Objectman", &Spawner::Objectman);
  t.field("timeSpawn", &Spawner::timeSpawn);
  t.field("timeSpawnMax", &Spawner::timeSpawnMax);
  t.field("enemyCount", &Spawner::enemyCount);
  t.field("radiun", &Spawner::radiun);
}

void Spawner::start() {
  if (auto* model = object().getComponent<render::ModelRenderer>()) model->setEnabled(false);
  if (auto* mesh = object().getComponent<render::MeshRenderer>()) mesh->setEnabled(false);
}

void Spawner::update() {
  SceneObject& original = *Objectman;
  const auto alive = static_cast<float>(scene().findAllWithTag(original.tag()).size());
  timeSpawn += 1.0f;
  const int interval = timeSpawnMax > 0 ? timeSpawnMax : kDefaultInterval;
  // The counter also runs while the population is full, so after a long full spell a loss is made
  // good in the first update that sees it.
  if (!(enemyCount > alive) || timeSpawn < static_cast<float>(interval)) return;
  Random& random = scene().world().random();
  const int rx = random.range(-radiun, radiun);
  const int rz = random.range(-radiun, radiun);
  const Vec3 at = transform().position() + Vec3{static_cast<float>(rx), kDropHeight, static_cast<float>(rz)};
  SceneObject& copy = scene().instantiate(original, at, Quat::identity());
  // Templates wait inactive in the scene; a copy is meant to live.
  copy.setActive(true);
  // The template's x scale is reused for y and z: at scale 2 the copy gets 2 on both, and a random
  // whole number from the 5 to 20 range on x.
  const float x = copy.transform().localScale().x;
  copy.transform().setLocalScale({static_cast<float>(random.range(5, 20)), x, x});
  timeSpawn = 0.0f;
}
