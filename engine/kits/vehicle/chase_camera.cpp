/*
 * Eases a camera rig towards a place behind a target and turns it to look at that target. Each
 * lateUpdate() advances the look orbit, then place() smooths the heading, derives the wanted
 * position from it and smooths the position as well. placed_ tells whether there is an earlier
 * pose to ease from; enabling the rig or calling snap() clears it.
 */
#include "engine/kits/vehicle/chase_camera.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/core/enabled_list.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(ChaseCamera) {
  t.field("target", &ChaseCamera::target);
  t.field("distance", &ChaseCamera::distance);
  t.field("height", &ChaseCamera::height);
  t.field("lookHeight", &ChaseCamera::lookHeight);
  t.field("followRate", &ChaseCamera::followRate);
  t.field("turnRate", &ChaseCamera::turnRate);
  t.method("snap", &ChaseCamera::snap);
}


ChaseCamera* ChaseCamera::main(Scene& scene) {
  return EnabledList<ChaseCamera>::last(scene);
}

void ChaseCamera::onEnable() {
  placed_ = false;
  orbit_.reset();
  EnabledList<ChaseCamera>::add(*this);
}

void ChaseCamera::onDisable() {
  EnabledList<ChaseCamera>::remove(*this);
}

// An explicit target wins over the active vehicle; with neither, place() leaves the rig where it
// is.
SceneObject* ChaseCamera::followed() const {
  if (!target.isEmpty()) return &target.require();
  VehicleController* v = VehicleController::active(scene());
  return v ? &v->object() : nullptr;
}

void ChaseCamera::lateUpdate() {
  orbit_.update(world(), time().deltaTime);
  place(time().deltaTime);
}

void ChaseCamera::snap() {
  placed_ = false;
  // A time step of 0 would give easing factors of 0, but with placed_ cleared both are 1 and the
  // rig jumps.
  place(0);
}

void ChaseCamera::place(float dt) {
  SceneObject* o = followed();
  if (!o) return;
  const Transform& t = o->transform();
  const Vec3 at = t.position();
  Vec3 ahead = t.forward();
  // Only the heading on the ground plane counts, so a car pitching over a bump does not swing the
  // rig up or down.
  ahead.y = 0;
  // Straight up or down the heading is unknown; keep the last one.
  if (ahead.lengthSquared() > 1e-4f) ahead = ahead.normalized();
  else ahead = heading_;

  // Exponential easing: the same feel at any frame rate.
  const bool first = !placed_;
  // With a turnRate of 4 and a frame of 0.016 s this is 1 - exp(-0.064), about 0.062 of the
  // remaining way.
  const float turn = first ? 1.0f : 1.0f - std::exp(-turnRate * dt);
  const float follow = first ? 1.0f : 1.0f - std::exp(-followRate * dt);
  Vec3 h = lerp(heading_, ahead, turn);
  // Blending two opposite headings can cancel out to almost nothing, which has no direction; the
  // new heading is then taken directly.
  heading_ = h.lengthSquared() > 1e-6f ? h.normalized() : ahead;

  const Vec3 wanted = at + orbit_.offset(-heading_, distance, height);
  const Vec3 from = first ? wanted : lerp(transform().position(), wanted, follow);
  const Vec3 look = at + Vec3::up() * lookHeight - from;
  transform().setPositionAndRotation(from, look.lengthSquared() > 1e-6f ? Quat::lookRotation(look) : transform().rotation());
  placed_ = true;
}

}  // namespace mf
