/*
 * Walks two lists of scene objects with one index each and switches on one more entry per call.
 * The two chains share no state, and start makes the instance reachable before it releases the
 * entry at each index.
 */
#include "gameplay/enemycounter.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

mf::Ref<enemycounter> enemycounter::instance;

void enemycounter::start() {
  instance = mf::Ref<enemycounter>(*this);
  if (mf::SceneObject* first = enemies[counter].get()) first->setActive(true);
  if (!extras.empty())
    if (mf::SceneObject* extra = extras[extracounter].get()) extra->setActive(true);
}

void enemycounter::deadcounter() {
  mf::log::line("enemiesTotal is " + std::to_string(enemies.length()));
  // Stops at the last entry: with three enemies counter goes 0, 1, 2, and a further call leaves it
  // at 2.
  if (counter < enemies.length() - 1) {
    ++counter;
    enemies[counter]->setActive(true);
  }
}

void enemycounter::deadcounterextra() {
  if (extracounter < extras.length() - 1) {
    ++extracounter;
    extras[extracounter]->setActive(true);
  }
}

MF_DESCRIBE(enemycounter) {
  t.field("counter", &enemycounter::counter)
      .field("extracounter", &enemycounter::extracounter)
      .field("enemies", &enemycounter::enemies)
      .field("extras", &enemycounter::extras);
  t.method("deadcounter", &enemycounter::deadcounter).method("deadcounterextra", &enemycounter::deadcounterextra);
}
