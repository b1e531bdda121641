#pragma once
// The gameplay scene of a robot level with its mission started, and helpers that put damageable
// objects into it.
#include <climits>

#include "combat/DamageManager.h"
#include "engine/kits/spline/spline_follower.h"
#include "gameplay_fixture.h"

namespace combat_test {

class CombatScene : public gameplay_test::GameplayScene {
protected:
  static constexpr int kLevel = 2;  // a robot level with three enemies in a chain

  void SetUp() override {
    enter(kLevel);
    startMission();
  }
  // An object with a DamageManager of `hp`, tagged `tag`, that starts on the next frame.
  DamageManager& damageable(const char* name, const char* tag, int hp = 1000) {
    mf::SceneObject& o = world.scene().createObject(name);
    o.setTag(tag);
    auto& d = o.addComponent<DamageManager>();
    d.HP = hp;
    world.frame(gameplay_test::kFrame);
    return d;
  }
  // The layout's first enemy, the one enemycounter has brought out, with `hp` left and the class's
  // default reward of 500.
  DamageManager& firstEnemy(int hp = 100) {
    mf::SceneObject& o = at("/Level02/EnemyChain/Soldier1");
    auto* d = o.getComponent<DamageManager>();
    EXPECT_TRUE(d) << "the level's enemies carry their DamageManager";
    d->HP = hp;
    d->rewardcoins = 500;
    world.frame(gameplay_test::kFrame);
    return *d;
  }
  void hit(DamageManager& d, int damage) { d.ApplyDamage(damage, {}); }
};

}  // namespace combat_test
