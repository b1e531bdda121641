/*
 * Takes a charge from planting to the end of the mission. Entering the volume brings out the
 * button; the button reads the saved level number to pair an explosive with a target, and detonate
 * launches that target and schedules blastend. The level manager hears of it only at the end,
 * through callEndPoint.
 */
#include "objectives/blast.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/player_freeze.h"

using namespace mf;

MF_DESCRIBE(blast) {
  t.field("explosive1", &blast::explosive1)
      .field("explosive2", &blast::explosive2)
      .field("explosive3", &blast::explosive3)
      .field("btn_1", &blast::btn_1)
      .field("robots", &blast::robots)
      .field("jet", &blast::jet)
      .field("horse", &blast::horse);
  t.method("btnFunction", &blast::btnFunction).method("levelCom", &blast::levelCom).method("blastend", &blast::blastend);
}

void blast::onTriggerEnter(Collider&) {
  if (spent_ || !object().compareTag("blast")) return;
  log::line("We get the tag blast");
  btn_1->setActive(true);
  objectives::freezePlayer();
}

void blast::btnFunction() {
  if (spent_) return;
  log::line("Blast");
  // Two level numbers share each pairing: level 26, like level 2, shows explosive2, launches the
  // jet and ends 2 s later. Other numbers leave spent_ false, so the button stays live.
  switch (Prefs::current().getInt("selectedlevel")) {
    case 2:
    case 26:
      detonate(*explosive2, *jet, 2.0f);
      break;
    case 6:
    case 28:
      detonate(*explosive3, *horse, 1.0f);
      log::line("level 6 is selected to destroy Jet");
      break;
    case 9:
    case 22:
      detonate(*explosive1, *robots, 2.0f);
      break;
    default:
      break;
  }
}

void blast::detonate(SceneObject& explosive, SceneObject& target, float endAfter) {
  spent_ = true;
  launch(target);
  explosive.setActive(true);
  invoke(&blast::blastend, endAfter);
}

void blast::launch(SceneObject& target) {
  auto* rb = target.getComponent<Rigidbody>();
  // The launch needs a body to push, so a target placed without one gets it here.
  if (!rb) rb = &target.addComponent<Rigidbody>();
  rb->useGravity = true;
  // Forces do not move a kinematic body, so this has to be cleared for the launch to show.
  rb->isKinematic = false;
  // The charge's own axes, not the target's: the target flies away from where it was planted.
  rb->addForce(kLaunchForce * transform().forward(), ForceMode::Force);
  // The two pushes add up: 1000 forward and 1000 up make about 1414 at 45 degrees between those
  // axes.
  rb->addForce(kLaunchForce * transform().up(), ForceMode::Force);
}

void blast::levelCom() { levelmanager_KT::instance->callForSuccess(); }

void blast::blastend() {
  scene().destroy(object());
  levelmanager_KT::instance->callEndPoint();
}

// Runs for any removal of the charge, not just the one in blastend, so a charge destroyed early
// also asks for the end point.
void blast::onDestroy() {
  // The scene going away takes its level manager with it; nothing is left to ask then.
  if (levelmanager_KT* manager = levelmanager_KT::instance.get(); manager && !manager->isDestroyed())
    manager->callEndPoint();
}
