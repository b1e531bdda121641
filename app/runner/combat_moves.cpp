#include "app/runner/combat_moves.h"

#include <algorithm>
#include <cmath>

#include "app/runner/drive_to.h"
#include "app/runner/pilot.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/launcher/launcher.h"
#include "engine/kits/launcher/projectile.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/reflect/codec.h"
#include "engine/ui/ui_system.h"

namespace mf::app {
namespace {

constexpr float kHold = 0.6f;     // s the attack key is held
constexpr float kBetween = 0.1f;  // s it is let go, so a tap-to-strike button strikes again
constexpr float kTouch = 0.3f;    // m: collect heads for the pickup itself, not for a ring round it
constexpr float kDwell = 0.25f;   // s at an objective's volume that count as having reached it

std::string metres(float d) { return reflect::formatFloat(std::round(d * 10) / 10); }

// How near the body must stand to hurt with its guns or its strike: a strike reaches from its
// muzzle to part of its blast; a gun is used well inside its range and its aim.
void launchersBelow(SceneObject& o, std::vector<Launcher*>& out) {
  for (Launcher* l : o.getComponents<Launcher>()) out.push_back(l);
  for (Transform* child : o.transform().children()) launchersBelow(child->object(), out);
}

float reachOf(SceneObject& body) {
  float reach = 0;
  std::vector<Launcher*> guns;  // shown only while they fire, so hidden ones count too
  launchersBelow(body, guns);
  for (Launcher* l : guns) {
    const SceneObject* shot = l->projectile.get();
    const Projectile* p = shot ? shot->getComponent<Projectile>() : nullptr;
    if (!p) continue;
    const Transform& muzzle = l->muzzle.get() ? l->muzzle->transform() : l->transform();
    if (p->kind == ProjectileKind::Blast) {
      reach = std::max(reach, groundDistance(body.transform().position(), muzzle.position()) + 0.6f * p->explosionRadius);
    } else {
      reach = std::max(reach, 0.5f * std::min(p->range, l->autoAimRange) * l->rangeScale);
    }
  }
  return reach;  // 0: no weapon, so ram it
}

// Whether the body stands in a trigger volume of `target` or of an object below it. The probe is a
// ball standing on the body's base and reaching just under it: a walker stands in a volume on its
// feet, and a flying car letting down into one from above is held where its underside first crosses
// in (the objective freezes it there). It reaches no lower, so a car hovering just over a pickup has
// not yet "reached" it.
bool touches(Scene& scene, SceneObject& body, const SceneObject& target) {
  PhysicsScene* physics = scene.findService<PhysicsScene>();
  if (!physics) return false;
  std::vector<Ref<Collider>> hits;
  physics->overlapSphere(body.transform().position() + Vec3{0, 0.6f, 0}, 0.65f, hits, ~0u, true);
  for (const Ref<Collider>& hit : hits) {
    const Collider* c = hit.get();
    if (!c || !c->isTrigger()) continue;
    for (const Transform* t = &c->transform(); t; t = t->parent())
      if (&t->object() == &target) return true;
  }
  return false;
}

}  // namespace

bool goTo(Runner& runner, const Command& c, std::string& failure) {
  const std::string& path = c.args[0];
  std::unique_ptr<Pilot> pilot;
  for (double moved = 0;; moved += runner.dt()) {
    SceneObject* target = runner.world().scene().findByPath(path);
    if (!target) return pilot && (pilot->letGo(), true), failure = "expected an object at " + path + ", found none", false;
    if (!pilot || !pilot->body().activeInHierarchy()) {
      if (pilot) pilot->letGo();
      pilot = activePilot(runner);
      if (!pilot) return failure = "expected an active body to move to " + path + ", found none", false;
    }
    const Vec3 goal = target->transform().position();
    if (pilot->steer(goal, c.radius)) return true;
    if (moved >= c.timeout) {
      pilot->letGo();
      failure = "expected " + pilot->body().path() + " within " + reflect::formatFloat(c.radius) + " m of " + path +
                " within " + reflect::formatFloat(static_cast<float>(c.timeout)) + " s, found it " +
                metres(groundDistance(pilot->body().transform().position(), goal)) + " m away";
      return false;
    }
    runner.step();
  }
}

bool collect(Runner& runner, const Command& c, std::string& failure) {
  const std::string& path = c.args[0];
  std::unique_ptr<Pilot> pilot;
  double atVolume = 0;  // s the body has stood at the volume
  for (double moved = 0;; moved += runner.dt()) {
    SceneObject* pickup = runner.world().scene().findByPath(path);
    if (moved == 0 && (!pickup || !pickup->activeInHierarchy()))
      return failure = "expected an active pickup at " + path + ", found " + (pickup ? "it inactive" : "none"), false;
    // Collected: switched off or taken away; or, for an objective that holds the body where it
    // reaches it (a charge to plant, a goal), the body has stood at its volume for a moment, long
    // enough for a pickup to have been collected had it been one.
    const bool inside = pilot && pickup && touches(runner.world().scene(), pilot->body(), *pickup);
    atVolume = inside ? atVolume + runner.dt() : 0;
    if (!pickup || !pickup->activeInHierarchy() || atVolume >= kDwell) {
      if (pilot) pilot->letGo();
      runner.step();  // the axes' release reaches the body
      return true;
    }
    if (!pilot || !pilot->body().activeInHierarchy()) {
      if (pilot) pilot->letGo();
      pilot = activePilot(runner);
      if (!pilot) return failure = "expected an active body to collect " + path + " with, found none", false;
    }
    const Vec3 goal = pickup->transform().position();
    if (moved >= c.timeout) {
      pilot->letGo();
      failure = "expected " + path + " collected within " + reflect::formatFloat(static_cast<float>(c.timeout)) +
                " s, found it active " + metres(groundDistance(pilot->body().transform().position(), goal)) +
                " m from " + pilot->body().path();
      return false;
    }
    pilot->steer(goal, kTouch);
    runner.step();
  }
}

bool attack(Runner& runner, const Command& c, std::string& failure) {
  ui::UiSystem* ui = ui::UiSystem::of(runner.world());
  if (!ui) return failure = "expected a UI, found none", false;
  const std::string& path = c.args[0];
  std::unique_ptr<Pilot> pilot;
  bool keyDown = false;
  double keyTime = 0;
  auto key = [&](bool down) {
    if (down == keyDown) return;
    keyDown = down;
    keyTime = 0;
    ui->inputState().push({down ? ui::InputEventType::KeyDown : ui::InputEventType::KeyUp, kAttackKey, 0, {}});
  };
  auto stop = [&] {
    key(false);
    if (pilot) pilot->letGo();
  };
  for (double fought = 0;; fought += runner.dt(), keyTime += runner.dt()) {
    SceneObject* target = runner.world().scene().findByPath(path);
    if (!target || !target->activeInHierarchy()) {
      stop();
      runner.step();  // the key's release reaches the button
      return true;
    }
    if (!pilot || !pilot->body().activeInHierarchy()) {
      stop();
      pilot = activePilot(runner);
      if (!pilot) return failure = "expected an active body to attack " + path + " with, found none", false;
    }
    const Vec3 goal = target->transform().position();
    const float d = groundDistance(pilot->body().transform().position(), goal);
    if (fought >= c.timeout) {
      stop();
      const std::optional<int> hp = runner.hooks().hitPoints ? runner.hooks().hitPoints(runner.world(), path) : std::nullopt;
      failure = "expected " + path + " destroyed within " + reflect::formatFloat(static_cast<float>(c.timeout)) +
                " s, found HP " + (hp ? std::to_string(*hp) : std::string("unknown")) + " at " + metres(d) + " m";
      return false;
    }
    const float reach = reachOf(pilot->body());
    if (reach <= 0) {
      pilot->steer(goal, 0);  // no weapon: drive through it
    } else if (d > reach) {
      key(false);
      pilot->steer(goal, 0.8f * reach);
    } else if (!pilot->face(goal)) {
      key(false);
    } else {
      // Held for a while, then let go a moment: held fire keeps firing, a strike strikes again.
      key(keyDown ? keyTime < kHold : keyTime >= kBetween);
    }
    runner.step();
  }
}

}  // namespace mf::app
