#include "objectives/objopener2.h"

#include "combat/DamageManager.h"
#include "engine/core/scene_object.h"
#include "engine/kits/spline/spline_follower.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"

using namespace mf;

MF_DESCRIBE(objopener2) {
  t.field("player", &objopener2::player);
  t.field("cars", &objopener2::cars);
  t.field("paths", &objopener2::paths);
  t.method("trafficchecker", &objopener2::trafficchecker);
}

namespace {
SplineFollower& followerOf(SceneObject& car) { return Ref<SplineFollower>(car.getComponent<SplineFollower>()).require(); }
}  // namespace

void objopener2::start() { invoke(&objopener2::trafficchecker, kFirstCheck); }

void objopener2::trafficchecker() {
  player = Ref<levelmanager_KT>(object().getComponent<levelmanager_KT>())->currentplayer;
  // No body is in play yet while the story screen is up: look again later instead of ending the
  // polling for good, which would leave the traffic asleep for the whole mission.
  if (!player) return invoke(&objopener2::trafficchecker, kInterval);
  const Vec3 at = player->transform().position();
  for (int i = 0; i < paths.length(); ++i) {
    if (!cars[i]) continue;
    SceneObject& car = *cars[i];
    dist = distance(at, paths[i]->transform().position());
    if (dist < kActivate && !Ref<DamageManager>(car.getComponent<DamageManager>())->trafficspawner) {
      car.setActive(true);
      followerOf(car).resume();
    } else if (distance(at, car.transform().position()) > kDeactivate) {
      car.setActive(false);
      followerOf(car).pause(0);
    }
  }
  invoke(&objopener2::trafficchecker, kInterval);
}
