#include "traffic/TrafficYield.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/kits/spline/spline_follower.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "traffic/MySimpleWpSystem.h"

using namespace mf;

MF_DESCRIBE(TrafficYield) {
  t.field("mover", &TrafficYield::mover);
  t.field("follower", &TrafficYield::follower);
  t.field("lookAhead", &TrafficYield::lookAhead);
  t.field("bumper", &TrafficYield::bumper);
  t.field("height", &TrafficYield::height);
}

namespace {
bool isPlayer(const SceneObject& o) { return o.compareTag("Player") || o.compareTag("player"); }
bool yieldsTo(const SceneObject& o) { return isPlayer(o) || o.compareTag("TrafficCar"); }
}  // namespace

void TrafficYield::start() {
  if (mover || follower) return;
  mover = Ref<MySimpleWpSystem>(object().getComponent<MySimpleWpSystem>());
  if (!mover) follower = Ref<SplineFollower>(object().getComponent<SplineFollower>());
}

bool TrafficYield::moving() const { return mover ? mover->isMoving : !follower.require().isPaused(); }

void TrafficYield::hold(bool stop) {
  if (mover)
    mover->isMoving = !stop;
  else if (stop)
    follower.require().pause(0);
  else
    follower.require().resume();
}

TrafficYield::Blocker TrafficYield::blocked() const {
  const Transform& self = transform();
  const Vec3 from = self.position() + self.up() * height + self.forward() * bumper;
  RaycastHit hit;
  // The world as the last step left it is close enough for a few metres' look ahead, and it saves a
  // sync of what game code changed per vehicle per step.
  if (!scene().service<PhysicsScene>().raycast(from, self.forward(), lookAhead, hit, ~0u, false, QueryState::AsStepped))
    return Blocker::None;
  for (const SceneObject* o : {hit.collider ? &hit.collider->object() : nullptr,
                               hit.rigidbody ? &hit.rigidbody->object() : nullptr})
    if (o && yieldsTo(*o)) return isPlayer(*o) ? Blocker::Player : Blocker::Vehicle;
  return Blocker::None;
}

void TrafficYield::fixedUpdate() {
  const Blocker blocker = blocked();
  const bool stop = blocker != Blocker::None;
  if (stop && moving()) {
    hold(true);
    holding_ = true;
    // A driver held up by the player says so; whether that is a horn is the vehicle's own choice.
    if (blocker == Blocker::Player) object().sendMessage("playhorn1");
  } else if (!stop && holding_) {
    hold(false);
    holding_ = false;
  }
}
