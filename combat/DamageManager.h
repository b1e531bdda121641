#pragma once
// DamageManager: the damage behaviour of everything that can be hurt: the player's bodies,
// enemies, extra enemies and traffic cars. It takes the hits that projectiles send it, plays a hit
// sound, shrinks the health bar, sets the object on fire below half health, and at death runs the
// sequence its tag asks for: the player fails the mission 2 s later; an enemy counts down the
// targets, wakes the next enemy and pays its coins; an extra enemy wakes the next extra; a traffic
// car pays coins and comes back 10 s later.
//
// The player's hit points are shared by all four bodies, so they live in one static that outlives
// the body that takes a hit; the level start resets them.
//
// A dead object takes no more hits, so two projectiles landing on one step kill it once and pay
// once. Negative damage is ignored rather than healing, and health saturates instead of wrapping.
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class DamageManager : public mf::Behaviour {
  MF_COMPONENT(DamageManager, mf::Behaviour)
public:
  mf::List<std::string> HitSound;
  mf::Ref<mf::SceneObject> Effect;
  mf::Ref<mf::SceneObject> enemybar;
  mf::List<mf::Ref<mf::SceneObject>> robo;
  int HP = 1000;
  static int playerHP;
private:
  int HPmax = 0;
public:
  mf::Ref<mf::ParticleSystem> OnFireParticle;
  mf::Ref<mf::ui::Slider> healthbar;
  bool trafficspawner = false;
  int rewardcoins = 500;
  mf::Ref<mf::SceneObject> coinsimage;
private:
  float temp = 0;  // declared by the design; nothing reads it
public:
  void ApplyDamage(int damage, mf::Ref<mf::SceneObject> killer);

  int maxHealth() const { return HPmax; }
  bool dead() const { return dead_; }

  // Delayed steps, scheduled by name.
  void coinshow();
  void coinshow1();
  void SpawnAgain();
  void waitfail();

protected:
  void start() override;

private:
  void Dead();
  void showCoins();
  bool isPlayer() const;
  void destroyRobo();
  void hideRobo();

  bool dead_ = false;
};
