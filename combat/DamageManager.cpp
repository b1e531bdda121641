/*
 * Takes hits, keeps health and its bars in step, and runs the death sequence. ApplyDamage is the
 * way in: it lowers playerHP or HP, shows the loss, and at 0 or below calls the FlightOnDead hook
 * and then Dead. Dead branches on the tag and leaves the slower steps to delayed calls, which
 * finish after the object has been switched off. The level manager and the enemy counter are
 * reached through their static instances, which must exist by then.
 */
#include "combat/DamageManager.h"

#include <climits>
#include <cstdint>

#include "combat/FlightOnDead.h"
#include "combat/targetdown.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/spline/spline_follower.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "gameplay/enemycounter.h"
#include "gameplay/levelmanager_KT.h"

using mf::Ref;
using mf::SceneObject;

int DamageManager::playerHP = 3000;

namespace {

// Change in the enemy bar's local x scale for each point of damage: a hit of 100 narrows it by
// 0.3333.
constexpr float kBarPerPoint = -0.003333f;

// Health minus damage, held at the ends of int instead of wrapping round.
int lessened(int health, int damage) {
  // The subtraction is done in 64 bits because an int overflow would be undefined before the clamp
  // could act: -2147483648 minus 1 is -2147483649 here and comes back as -2147483648.
  const std::int64_t v = static_cast<std::int64_t>(health) - damage;
  return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

}  // namespace

// The tag decides which health counts: the shared playerHP for "Player", the instance's own HP for
// the rest.
bool DamageManager::isPlayer() const { return object().compareTag("Player"); }

void DamageManager::start() {
  // The maximum is whatever health the object has at this moment; the fire threshold in
  // ApplyDamage is half of it.
  HPmax = isPlayer() ? playerHP : HP;
  if (mf::ParticleSystem* fire = OnFireParticle.get()) fire->stop();
  // An enemy with no coin picture of its own borrows the level's, so levelmanager_KT::instance
  // must be set before this runs.
  if (!coinsimage.get() && !isPlayer()) coinsimage = levelmanager_KT::instance->enemycoins;
}

void DamageManager::ApplyDamage(int damage, Ref<SceneObject> killer) {
  // playerHP is tested for enemies too, so once it falls below 0 nothing takes damage. Exactly 0
  // passes here and is caught for the player below.
  if (HP < 0 || playerHP < 0) return;
  if (dead_ || damage < 0) return;
  if (isPlayer() && playerHP <= 0) return;  // a player body at exactly 0 has already died

  if (!HitSound.empty()) {
    const int k = world().random().range(0, HitSound.length());
    mf::AudioSource::playClipAtPoint(scene(), HitSound[k], transform().position(), 1.0f);
  }
  if (isPlayer()) {
    playerHP = lessened(playerHP, damage);
    // The slider moves by the raw damage, so its scale is in hit points, not a fraction.
    if (mf::ui::Slider* bar = healthbar.get()) bar->setValue(bar->value() - static_cast<float>(damage));
  } else {
    HP = lessened(HP, damage);
    if (SceneObject* bar = enemybar.get()) {
      mf::Vec3 s = bar->transform().localScale();
      s.x += static_cast<float>(damage) * kBarPerPoint;
      bar->transform().setLocalScale(s);
    }
  }

  // Read again after the hit, so the fire and death tests see the new health. With HPmax 1000 the
  // fire plays at 499 but not at 500.
  const int h = isPlayer() ? playerHP : HP;
  if (mf::ParticleSystem* fire = OnFireParticle.get(); fire && h < static_cast<int>(static_cast<float>(HPmax) * 0.5f))
    fire->play();
  if (h <= 0) {
    // Set before the hook and Dead run, so a hit that arrives during either is ignored. The hook
    // goes first because Dead may switch off or destroy the object.
    dead_ = true;
    if (auto* hook = object().getComponent<FlightOnDead>()) hook->OnDead(killer);
    Dead();
  }
}

void DamageManager::Dead() {
  SceneObject& self = object();
  if (SceneObject* effect = Effect.get()) {
    SceneObject& copy = scene().instantiate(*effect, transform().position(), transform().rotation());
    // The copy is switched on explicitly, in case the effect it was made from is kept inactive.
    copy.setActive(true);
    auto* mine = self.getComponent<mf::Rigidbody>();
    auto* its = copy.getComponent<mf::Rigidbody>();
    if (mine && its) {
      // The wreck carries on at the dead body's velocity and tumbles about a random axis; this
      // needs a Rigidbody on both objects.
      its->velocity = mine->velocity;
      mf::Random& random = world().random();
      const mf::Vec3 spin = random.rotation().eulerDegrees();
      its->addTorque(spin * static_cast<float>(random.range(100, 2000)));
    }
  }

  if (isPlayer()) {
    self.setActive(false);
    invoke(&DamageManager::waitfail, 2.0f);
  } else if (self.compareTag("TrafficCar")) {
    // Stays true while the car waits to return. The car is kept, not destroyed, and SpawnAgain
    // switches it back on, so that timer has to run while the object is inactive.
    trafficspawner = true;
    levelmanager_KT::instance->coinscount(rewardcoins);
    if (coinsimage.get()) invoke(&DamageManager::coinshow1, 0.2f);
    self.setActive(false);
    self.requireComponent<mf::SplineFollower>().pause(0);
    invoke(&DamageManager::SpawnAgain, 10.0f);
  } else if (self.compareTag("Extra")) {
    // An extra enemy pays no coins and does not count as a target.
    enemycounter::instance->deadcounterextra();
    destroyRobo();
    self.setActive(false);
    scene().destroy(self);
  } else {
    targetDown(rewardcoins);
    enemycounter::instance->deadcounter();
    if (coinsimage.get()) {
      // The object must outlive this call for coinshow to run, so it and its robo parts are only
      // hidden now; coinshow destroys them 0.2 s later.
      hideRobo();
      invoke(&DamageManager::coinshow, 0.2f);
      self.setActive(false);
    } else {
      destroyRobo();
      self.setActive(false);
      scene().destroy(self);
    }
  }
}

// The coin picture comes on afresh (off, then on) and the player's body plays its coin effect.
void DamageManager::showCoins() {
  // coinsimage must be set: Dead schedules coinshow and coinshow1 only after checking it.
  coinsimage->setActive(false);
  coinsimage->setActive(true);
  if (SceneObject* player = levelmanager_KT::instance->currentplayer.get()) player->sendMessage("coinseffect");
}

void DamageManager::coinshow() {
  showCoins();
  destroyRobo();
  scene().destroy(object());
  cancelInvoke(&DamageManager::coinshow);
}

void DamageManager::coinshow1() {
  showCoins();
  cancelInvoke(&DamageManager::coinshow1);
}

// Undoes what Dead did to a traffic car. Health returns as 100, so the fire threshold becomes 50,
// and dead_ must be cleared or ApplyDamage would ignore every later hit. The car needs an enemybar
// and a SplineFollower.
void DamageManager::SpawnAgain() {
  HP = 100;
  HPmax = 100;
  dead_ = false;
  enemybar->transform().setLocalScale(mf::Vec3::one());
  object().requireComponent<mf::SplineFollower>().resume();
  trafficspawner = false;
  object().setActive(true);
  cancelInvoke(&DamageManager::SpawnAgain);
}

void DamageManager::waitfail() {
  levelmanager_KT::instance->failcall();
  cancelInvoke(&DamageManager::waitfail);
}

void DamageManager::destroyRobo() {
  for (const Ref<SceneObject>& r : robo)
    if (SceneObject* o = r.get()) scene().destroy(*o);
}

void DamageManager::hideRobo() {
  for (const Ref<SceneObject>& r : robo)
    if (SceneObject* o = r.get()) o->setActive(false);
}

MF_DESCRIBE(DamageManager) {
  t.field("HitSound", &DamageManager::HitSound)
      .field("Effect", &DamageManager::Effect)
      .field("enemybar", &DamageManager::enemybar)
      .field("robo", &DamageManager::robo)
      .field("HP", &DamageManager::HP)
      .field("HPmax", &DamageManager::HPmax)
      .field("OnFireParticle", &DamageManager::OnFireParticle)
      .field("healthbar", &DamageManager::healthbar)
      .field("trafficspawner", &DamageManager::trafficspawner)
      .field("rewardcoins", &DamageManager::rewardcoins)
      .field("coinsimage", &DamageManager::coinsimage)
      .field("temp", &DamageManager::temp);
  // Besides ApplyDamage, these are the steps that Dead schedules with invoke.
  t.method("ApplyDamage", &DamageManager::ApplyDamage)
      .method("coinshow", &DamageManager::coinshow)
      .method("coinshow1", &DamageManager::coinshow1)
      .method("SpawnAgain", &DamageManager::SpawnAgain)
      .method("waitfail", &DamageManager::waitfail);
}
