/*
 * Decides when a gun may shoot, aims it, and launches pooled projectiles, with the flash, sounds
 * and crosshair around each shot. fire() passes its checks, settles one direction, then takes
 * copies from the scene's LauncherScene and launches them; from there each projectile flies
 * without the launcher. Deadlines are absolute game times (nextShot_, reloadEnd_, flashEnd_)
 * compared with the clock, so nothing is counted down. The shot and the crosshair both ask
 * aimTarget(), which keeps the mark over what a shot would turn toward. LauncherSystem, at the
 * end, drives the LauncherScene from the engine's loop.
 */
#include "engine/kits/launcher/launcher.h"

#include <cmath>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/kits/launcher/aim.h"
#include "engine/kits/launcher/launcher_scene.h"
#include "engine/kits/launcher/projectile.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace mf {

namespace {
// Game time adds up frame steps in floating point: a shot due at 0.1 s must not wait for the frame
// after the one at 0.0999999 s.
constexpr double kSlack = 1e-4;
}  // namespace


void Launcher::start() {
  if (SceneObject* flash = muzzleFlash.get()) flash->setActive(false);
}

Transform& Launcher::muzzleTransform() const {
  if (SceneObject* m = muzzle.get()) return m->transform();
  return transform();
}

// The walk starts at the launcher's own transform and stops at the first object with a Rigidbody,
// so a gun held in the hand of a soldier whose root has the body yields the soldier. Projectiles
// pass through whatever belongs to this object, so a change here also changes what a shot can
// strike.
Ref<SceneObject> Launcher::attacker() {
  if (owner.get()) return owner;
  for (Transform* t = &transform(); t; t = t->parent())
    if (t->object().getComponent<Rigidbody>()) return Ref<SceneObject>(t->object());
  return Ref<SceneObject>(object());
}

// reloadEnd_ is -1 until the first reload and is not cleared afterwards; the clock alone ends a
// reload. One due at 10.0 counts as over from 9.9999.
bool Launcher::reloading() const { return reloadEnd_ >= 0 && time().time < reloadEnd_ - kSlack; }

SceneObject* Launcher::aimTarget() {
  const Transform& m = muzzleTransform();
  // The search reach grows with rangeScale as the flight does: a range of 60 at scale 1.5 looks 90
  // out.
  launcher::AimQuery q{m.position(), m.forward(), autoAimRange * rangeScale, autoAimAngle, true, attacker().get()};
  return launcher::nearestTarget(scene(), targetTags.raw(), q);
}

// A refused call leaves the timers and the magazine as they were, so it can be called on each
// frame the trigger is held.
bool Launcher::fire() {
  SceneObject* original = projectile.get();
  if (!original) {
    if (!warnedEmpty_) log::line("Launcher on " + object().path() + " has no projectile to fire");
    warnedEmpty_ = true;
    return false;
  }
  const double now = time().time;
  if (now < nextShot_ - kSlack || reloading()) return false;
  // The size is read here, not at construction, so a value set on the field before the first shot
  // counts.
  if (shotsLeft_ < 0) shotsLeft_ = magazine;

  Transform& m = muzzleTransform();
  const Vec3 from = m.position();
  Vec3 aim = m.forward();
  // One target and one aim serve the whole volley; only the scatter differs between its
  // projectiles.
  if (autoAim)
    if (SceneObject* target = aimTarget()) aim = (launcher::aimPoint(*target) - from).normalized();
  const Ref<SceneObject> by = attacker();
  LauncherScene& kit = scene().service<LauncherScene>();
  Random& random = world().random();
  for (int n = 0; n < std::max(projectilesPerShot, 1); ++n) {
    // Scattered evenly over a disc of directions within `spread` of the aim.
    Vec3 dir = aim;
    if (spread > 0) {
      // The square root makes the scatter even by area. With a spread of 2, a random value of 0.25
      // gives 1 degree, so a quarter of the shots fall in the inner half of the radius, which
      // holds a quarter of the disc. Without it they would bunch at the centre.
      const float off = spread * std::sqrt(random.value());
      const float around = random.range(0.0f, 360.0f);
      const Quat toAim = Quat::lookRotation(aim);
      // Read from the right: forward is tilted by `off`, spun about the forward axis, then turned
      // onto the aim. Spinning before tilting would do nothing, and all the shots would scatter
      // along one line.
      dir = toAim * (Quat::angleAxis(around, Vec3::forward()) * (Quat::angleAxis(off, Vec3::right()) * Vec3::forward()));
    }
    // The copy may still hold the state of an earlier flight, which launch() overwrites.
    SceneObject& copy = kit.acquire(*original, from, Quat::lookRotation(dir));
    if (Projectile* p = copy.getComponent<Projectile>())
      p->launch(dir, by, targetTags.raw(), damageTags.raw(), damageScale, rangeScale);
  }
  // Counted from this shot and not from the old deadline, so a late frame builds up no debt that
  // would be paid as a burst.
  nextShot_ = now + fireInterval;
  ++shotsFired_;

  AudioSource* emitter = object().getComponent<AudioSource>();
  if (emitter && !gunSounds.empty()) emitter->playOneShot(gunSounds[random.range(0, gunSounds.length())], 1.0f);
  if (SceneObject* flash = muzzleFlash.get()) {
    flash->setActive(true);
    flashEnd_ = now + flashTime;
  }
  // A call costs one round however many projectiles it sends. The last round refills the count at
  // once and only the deadline holds fire back, so shotsLeft() already reads full during the
  // reload.
  if (magazine > 0 && --shotsLeft_ <= 0) {
    shotsLeft_ = magazine;
    reloadEnd_ = now + reloadTime;
    if (emitter && !reloadingClip.empty()) emitter->playOneShot(reloadingClip, 1.0f);
  }
  return true;
}

void Launcher::update() {
  // A new shot moves flashEnd_ on, so rapid fire prolongs the flash; -1 means none is waiting to
  // be hidden.
  if (flashEnd_ >= 0 && time().time >= flashEnd_) {
    flashEnd_ = -1;
    if (SceneObject* flash = muzzleFlash.get()) flash->setActive(false);
  }
  if (SceneObject* c = crosshair.get()) {
    const bool shown = active && showCrosshair;
    if (c->activeSelf() != shown) c->setActive(shown);
    if (shown) placeCrosshair();
  }
}

// Hiding the crosshair is otherwise the work of update(), which a disabled launcher cannot count
// on.
void Launcher::onDisable() {
  if (SceneObject* c = crosshair.get(); c && c->activeSelf()) c->setActive(false);
}

// Over the locked target as the main camera sees it, otherwise in the middle of the screen.
void Launcher::placeCrosshair() {
  auto* rect = crosshair->getComponent<ui::RectTransform>();
  if (!rect) return;
  Vec2 at{0, 0};
  SceneObject* target = autoAim ? aimTarget() : nullptr;
  Camera* cam = target ? Camera::listenerCamera(scene()) : nullptr;
  if (cam && !cam->orthographic) {
    const Transform& ct = cam->object().transform();
    const Vec3 local = ct.inverseTransformDirection(launcher::aimPoint(*target) - ct.position());
    // A target behind the camera, or almost level with it, would be mirrored or thrown far off by
    // the division, so the mark stays in the middle.
    if (local.z > 0.1f) {
      // With a 90 degree field of view tanHalf is 1, so a target 10 ahead and 5 up lands at y = -5
      // / 10 * 360 = -180, halfway from the middle to the top edge.
      const float tanHalf = std::tan(cam->fieldOfView * 0.5f * kDegToRad);
      const Screen& s = world().screen();
      const float aspect = s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 16.0f / 9.0f;
      // Canvas units: 1280 x 720 about the middle, y down.
      at = {local.x / (local.z * tanHalf * aspect) * 640.0f, -local.y / (local.z * tanHalf) * 360.0f};
    }
  }
  rect->anchoredPosition = at;
}

MF_DESCRIBE(Launcher) {
  t.field("targetTags", &Launcher::targetTags)
      .field("damageTags", &Launcher::damageTags)
      .field("showCrosshair", &Launcher::showCrosshair)
      .field("active", &Launcher::active)
      .field("projectile", &Launcher::projectile)
      .field("muzzle", &Launcher::muzzle)
      .field("owner", &Launcher::owner)
      .field("projectilesPerShot", &Launcher::projectilesPerShot)
      .field("spread", &Launcher::spread)
      .field("fireInterval", &Launcher::fireInterval)
      .field("magazine", &Launcher::magazine)
      .field("reloadTime", &Launcher::reloadTime)
      .field("damageScale", &Launcher::damageScale)
      .field("rangeScale", &Launcher::rangeScale)
      .field("gunSounds", &Launcher::gunSounds)
      .field("reloadingClip", &Launcher::reloadingClip)
      .field("autoAim", &Launcher::autoAim)
      .field("autoAimRange", &Launcher::autoAimRange)
      .field("autoAimAngle", &Launcher::autoAimAngle)
      .field("muzzleFlash", &Launcher::muzzleFlash)
      .field("flashTime", &Launcher::flashTime)
      .field("crosshair", &Launcher::crosshair);
  t.method("fire", &Launcher::fire);
}

namespace launcher {
namespace {

// Flies the projectiles after each physics step, against the world as that step left it, and
// returns finished effects to their pools once per frame.
class LauncherSystem : public System {
public:
  // The lookup can give null, as in a scene where nothing has asked for the kit yet, and the step
  // is then skipped.
  void physicsStep(World& world, float dt) override {
    if (auto* kit = world.scene().findService<LauncherScene>()) kit->step(dt);
  }
  void animate(World& world, float) override {
    if (auto* kit = world.scene().findService<LauncherScene>()) kit->expire(world.time().time);
  }
};

}  // namespace

void install(World& world) {
  (void)Launcher::staticType();
  (void)Projectile::staticType();
  world.addSystem(std::make_unique<LauncherSystem>());
}

}  // namespace launcher
}  // namespace mf
