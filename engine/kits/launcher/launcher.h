#pragma once
// Launcher: one gun of an armed body. `fire()` shoots when the launcher's own fire interval, its
// magazine and its reload allow: it takes its projectiles from the pool of its template, sends them
// from the muzzle along the muzzle's forward (turned toward the auto-aim target, then scattered
// within `spread`), plays one of its gun sounds at random on its own emitter and flashes the
// muzzle. An empty magazine reloads for `reloadTime` with the reloading clip.
//
// Its shots hurt what carries one of `targetTags`, and also what carries one of `damageTags`:
// tags that are hurt but never aimed at (the breakable buildings: a rocket that strikes one breaks
// it, yet the crosshair never pulls toward the scenery).
//
// Auto-aim: a player on a touch screen or a gamepad cannot aim finely, so a shot turns toward the
// nearest visible object with a target tag within `autoAimRange` and `autoAimAngle` of the
// muzzle's forward. While the launcher is active and `showCrosshair` is set, the crosshair object
// (an image on the canvas) is shown, over the locked target when there is one.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace mf {

class Launcher : public Behaviour {
  MF_COMPONENT(Launcher, Behaviour)
public:
  List<std::string> targetTags{"Enemy"};
  List<std::string> damageTags;     // hurt as well, never aimed at
  bool showCrosshair = false;
  bool active = false;              // the weapon in use; written every frame by its controller
  Ref<SceneObject> projectile;      // the template each shot copies
  Ref<SceneObject> muzzle;          // where shots leave, along its forward; empty: this object
  Ref<SceneObject> owner;           // the attacker named in the damage; empty: the nearest body above
  int projectilesPerShot = 1;
  float spread = 2.0f;              // degrees off the aimed direction, at most
  float fireInterval = 0.15f;       // s between shots
  int magazine = 30;                // shots before a reload; 0: never reloads
  float reloadTime = 1.5f;
  float damageScale = 1.0f;         // the shop's ratings scale damage and range, and narrow the spread
  float rangeScale = 1.0f;
  List<std::string> gunSounds;      // one is played at random per shot
  std::string reloadingClip;
  bool autoAim = true;
  float autoAimRange = 60.0f;
  float autoAimAngle = 20.0f;       // degrees off the muzzle's forward
  Ref<SceneObject> muzzleFlash;     // shown for `flashTime` at each shot
  float flashTime = 0.05f;
  Ref<SceneObject> crosshair;

  // Shoots once if the interval, the magazine and the reload allow. True when a shot left.
  bool fire();
  bool reloading() const;
  int shotsLeft() const { return shotsLeft_; }
  int shotsFired() const { return shotsFired_; }
  // The object auto-aim would turn a shot toward now, or null.
  SceneObject* aimTarget();

  void start() override;
  void update() override;

protected:
  void onDisable() override;

private:
  Transform& muzzleTransform() const;
  Ref<SceneObject> attacker();
  void placeCrosshair();

  double nextShot_ = 0;
  double reloadEnd_ = -1;
  double flashEnd_ = -1;
  int shotsLeft_ = -1;  // -1: a full magazine, taken at the first shot
  int shotsFired_ = 0;
  bool warnedEmpty_ = false;
};

namespace launcher {
// Registers the launcher kit's types by name and adds the system that flies projectiles after
// each physics step; install it after the physics.
void install(World& world);
}  // namespace launcher

}  // namespace mf
