/*
 * On entering a volume tagged "ramp", switches off the whole effect list, then lights the entry at
 * current and moves current on.
 */
#include "objectives/RampEffectsManager.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(RampEffectsManager) { t.field("power_particles", &RampEffectsManager::power_particles); }

void RampEffectsManager::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("ramp")) return;
  // The wrap waits for the next ramp: with 3 effects, current rests at 3 after the third, and
  // next() returns 3 until then.
  if (current == power_particles.length()) current = 0;
  for (const Ref<SceneObject>& effect : power_particles) effect->setActive(false);
  power_particles[current]->setActive(true);
  ++current;
}
