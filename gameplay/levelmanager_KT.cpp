/*
 * Carries a mission from set-up to its result. Awake settles the level, start prepares the scene
 * with every body switched off, and delaystartup puts the starting body into play. When the
 * targets run out, countfunt goes either straight to success or through missionCall, oKstatement,
 * CallCamera and OffCamea to a follow-up objective; callEndPoint reaches success by way of the
 * victory dance. The lists players, controls and cameras share one index per body, and i and
 * currentplayer must change together. Most steps hand over to the next through a delayed invoke,
 * so state set in one has to hold until the next runs.
 */
#include "gameplay/levelmanager_KT.h"

#include <algorithm>

#include "combat/DamageManager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/character/character_controller.h"
#include "engine/kits/minimap/minimap.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "engine/render/model_renderer.h"
#include "gameplay/TimeController_KT.h"
#include "gameplay/mission_block.h"
#include "gameplay/missions_KT.h"
#include "gameplay/mygamemanager_KT.h"
#include "gameplay/saved_keys.h"

using mf::Ref;
using mf::SceneObject;

mf::Ref<levelmanager_KT> levelmanager_KT::instance;

namespace {

// The level number from the store, kept in 1 to 40 so that no per-level table is read past its end.
int clampedSelectedLevel() {
  mf::Prefs& prefs = mf::Prefs::current();
  const int stored = prefs.getInt("selectedlevel");
  // A stored 0 plays as level 1 and 57 as level 40; a value already in range is not written back.
  const int level = std::clamp(stored, 1, levelmanager_KT::kLevelCount);
  if (level != stored) {
    mf::log::warning("selectedlevel " + std::to_string(stored) + " is outside 1 to 40; playing level " +
                  std::to_string(level));
    prefs.setInt("selectedlevel", level);
  }
  return level;
}

}  // namespace

int levelmanager_KT::startForm(int level) { return gameplay::startFormOf(level); }

void levelmanager_KT::awake() {
  instance = Ref<levelmanager_KT>(*this);
  // Every gameplay part reads the stored level at its start, so an out-of-range value is mended
  // here, before any of them runs. The scene holds that level's objects alone (they were read when
  // it was loaded), so that level is the one played, even if the stored one changes before the
  // first frame (a script that sets the next level and loads the scene again).
  selectedlevel = clampedSelectedLevel();
  env->setActive(true);
  enemycoins = Ref<SceneObject>(scene().instantiate(*enemycoinsprefab, transform().position(), transform().rotation()));
}

void levelmanager_KT::start() {
  mf::platform::setKeepScreenAwake(true);
  story->setActive(true);
  invoke(&levelmanager_KT::soundstory, 3.0f);
  coinsearned = 0;
  // A static value, so without this line a mission would begin with whatever the last one left.
  DamageManager::playerHP = 3000;
  // The colour is passed in directly because cointextz chooses it from remaintargets, which is not
  // filled until further down.
  coinstext->setText(coinText("<size=18><color=#00FF0D>"));

  selectedgun = gameplay::chosenShopItem(dinoavat.length());
  SceneObject& tiger = *players[1];
  auto& animator = tiger.requireComponent<mf::Animator>();
  // selectedgun indexes dinoavat and dinoanim alike, so an avatar and its controller must sit at
  // the same place in both lists.
  animator.avatar = dinoavat[selectedgun];
  animator.controller = dinoanim[selectedgun];
  // Items 0 to 2 each have a list of coat parts, and dressChangeEffects gets the same list so that
  // the effects match the body. Item 2 moves at 0.2, the other two at 0.35.
  if (selectedgun >= 0 && selectedgun <= 2) {
    const mf::List<Ref<SceneObject>>* colours[] = {&player1_colours, &player2_colours, &player3_colours};
    setActiveAll(*colours[selectedgun], true);
    tiger.requireComponent<mf::ThirdPersonCharacter>().moveSpeedMultiplier = selectedgun == 2 ? 0.2f : 0.35f;
    dressChangeEffects(*colours[selectedgun]);
  }

  // Per-level tables start at 0, so level 7 reads entry 6. The pose is copied local to local,
  // which means it is read in the frame of the player's own parent.
  SceneObject& pose = *playerpos[selectedlevel - 1];
  players[0]->transform().setLocalPosition(pose.transform().localPosition());
  players[0]->transform().setLocalRotation(pose.transform().localRotation());
  // No body is in play until delaystartup picks one. The loop is bounded by players but indexes
  // all three lists, so controls and cameras need at least as many entries.
  for (int k = 0; k < players.length(); ++k) {
    players[k]->setActive(false);
    controls[k]->setActive(false);
    cameras[k]->setActive(false);
  }
  remaintargets = targets[selectedlevel - 1];
  total_enemies->setText(std::to_string(remaintargets));
  // Both counters tell the truth from the first frame, before any target is counted.
  decrease_Enemy = remaintargets;
  enemies_remain->setText(std::to_string(remaintargets));
  // This copy, not the object in the levels table, is the layout in play. controlhints watches it
  // to tell that the mission is under way.
  currentlevelz = Ref<SceneObject>(
      scene().instantiate(*levels[selectedlevel - 1], transform().position(), transform().rotation()));
}

void levelmanager_KT::soundstory() {
  cancelInvoke(&levelmanager_KT::soundstory);
  story->requireComponent<mf::AudioSource>().setEnabled(true);
}

// firstColour has to open a size and then a colour, because the text closes both right after the
// earned count. With 30 coins earned out of 50 the line reads 30/50, each half in its own size.
std::string levelmanager_KT::coinText(const char* firstColour) const {
  return std::string(firstColour) + std::to_string(coinsearned) + "</color></size><size=20><color=#F2FF00>/" +
         std::to_string(targetcoins[selectedlevel - 1]) + "</color></size>";
}

// The earned count changes from green to the yellow of the target figure once no targets remain.
void levelmanager_KT::cointextz() {
  coinstext->setText(coinText(remaintargets <= 0 ? "<size=18><color=#F2FF00>" : "<size=18><color=#00FF0D>"));
}

// Ends the story and starts play. The start form is an index into players; a negative one leaves
// every body off and i and currentplayer as they were, while the briefing is typed out all the
// same.
void levelmanager_KT::delaystartup() {
  story->setActive(false);
  othercanvas->setActive(true);
  const int k = startForm(selectedlevel);
  if (k >= 0) {
    follow(*players[k]);
    controls[k]->setActive(true);
    cameras[k]->setActive(true);
    players[k]->setActive(true);
    currentplayer = players[k];
    i = k;
  }
  object().requireComponent<missions_KT>().startTyping();
}

void levelmanager_KT::coinscount(int coinsreceived) {
  coinsearned += coinsreceived;
  cointextz();
  // gift is set once the follow-up objective has been presented, so from then on coins only raise
  // the count and do not bring the panel back.
  if (!gift && remaintargets <= 0) invoke(&levelmanager_KT::missionCall, 1.0f);
}

// With three targets the display goes 2, 1, 0, and only the call that reaches 0 gets past the
// early return. A later call, made after the follow-up was presented, finds gift set and goes on
// to success without looking for a charge again.
void levelmanager_KT::countfunt() {
  --remaintargets;
  decrease_Enemy = remaintargets;
  enemies_remain->setText(std::to_string(decrease_Enemy));
  if (remaintargets > 0) return;
  // The clock is left running on this path, since the follow-up objective still falls within the
  // time limit.
  if (!gift && chargeToCome()) {
    invoke(&levelmanager_KT::missionCall, 1.0f);
    return;
  }
  TimeController_KT::stop();
  invoke(&levelmanager_KT::waitsuccess, 2.0f);
}

// Looks through the level's objective and everything below it, depth first, and stops at the first
// match. An object without the tag is not a match itself, but its children are still searched. An
// empty table entry gives false. The lambda receives itself as a parameter because it cannot call
// itself by name while its type is being deduced.
bool levelmanager_KT::chargeToCome() const {
  if (selectedlevel < 1 || selectedlevel > remote.length()) return false;
  const SceneObject* objective = remote[selectedlevel - 1].get();
  // A charge is a `blast` behaviour on an object tagged "blast" (the behaviour does nothing on any
  // other); the objectives are found by their type's name, as the scene files name them.
  auto holds = [](const SceneObject& o, auto& self) -> bool {
    if (o.compareTag("blast"))
      for (const mf::Component* c : o.components())
        if (c->type().name == "blast") return true;
    for (const mf::Transform* child : o.transform().children())
      if (self(child->object(), self)) return true;
    return false;
  };
  return objective && holds(*objective, holds);
}

// Puts up the follow-up briefing and freezes the world's time; the scale stays at 0 until
// oKstatement sets it back to 1.
void levelmanager_KT::missionCall() {
  nextMission->setActive(true);
  world().time().timeScale = 0;
  missions_KT& briefing = *missions_KT::instance;
  briefing.newStatement->setText(briefing.newmission[briefing.n]);
}

void levelmanager_KT::oKstatement() {
  world().time().timeScale = 1;
  mf::log::line("Selected level is " + std::to_string(selectedlevel));
  SceneObject& objective = *remote[selectedlevel - 1];
  mf::log::line("Selected index no is " + objective.name());
  // The objective is switched on half a second ahead of its camera, so it is already in the scene
  // when CallCamera shows it.
  objective.setActive(true);
  invoke(&levelmanager_KT::CallCamera, 0.5f);
}

// Shows the objective for three seconds with all bodies off. i is deliberately not touched here:
// OffCamea uses it to bring back the body that was in play.
void levelmanager_KT::CallCamera() {
  R_Camera[selectedlevel - 1]->setActive(true);
  mygamemanager_KT::instance->gameplaycontrols->setActive(false);
  for (int k = 0; k < players.length(); ++k) {
    players[k]->setActive(false);
    controls[k]->setActive(false);
    cameras[k]->setActive(false);
  }
  // From here on countfunt and coinscount no longer lead to missionCall, so the follow-up is not
  // presented again.
  gift = true;
  nextMission->setActive(false);
  invoke(&levelmanager_KT::OffCamea, 3.0f);
}

void levelmanager_KT::OffCamea() {
  R_Camera[selectedlevel - 1]->setActive(false);
  mygamemanager_KT::instance->gameplaycontrols->setActive(true);
  // The bodies are 0 robot, 1 tiger, 2 car and 3 flying car; any other value brings none back.
  if (i >= 0 && i <= 3) {
    players[i]->setActive(true);
    controls[i]->setActive(true);
    cameras[i]->setActive(true);
  }
}

// Success comes about eleven seconds after this call: 2.5 to callForSuccess, 0.5 to victorydance
// and 8 to waitsuccess. The clock stops at once so that this stretch is not counted.
void levelmanager_KT::callEndPoint() {
  TimeController_KT::stop();
  invoke(&levelmanager_KT::callForSuccess, 2.5f);
}

// Takes the bodies and their controls away but leaves the cameras on; victorydance switches those
// off half a second later, when windance comes on. Each player must carry a Rigidbody.
void levelmanager_KT::callForSuccess() {
  for (int k = 0; k < players.length(); ++k) {
    players[k]->setActive(false);
    controls[k]->setActive(false);
    players[k]->requireComponent<mf::Rigidbody>().isKinematic = false;
  }
  auto& outcome = object().requireComponent<mygamemanager_KT>();
  // Two end-point requests are the normal path of some objectives: the coins are banked once, and
  // not at all for a mission that has already been lost. They reach "Cash" with the win itself
  // (mygamemanager_KT::Success), in one save, so a win is never half kept.
  if (!outcome.missionEnded()) coinsBanked_ = true;
  outcome.gameplaycontrols->setActive(false);
  invoke(&levelmanager_KT::victorydance, 0.5f);
}

void levelmanager_KT::victorydance() {
  windance->setActive(true);
  for (int k = 0; k < players.length(); ++k) {
    players[k]->setActive(false);
    controls[k]->setActive(false);
    cameras[k]->setActive(false);
  }
  invoke(&levelmanager_KT::waitsuccess, 8.0f);
}

void levelmanager_KT::waitsuccess() { object().requireComponent<mygamemanager_KT>().Success(); }

void levelmanager_KT::failcall() {
  TimeController_KT::stop();
  invoke(&levelmanager_KT::waitfail, 0.0f);
}

void levelmanager_KT::waitfail() { object().requireComponent<mygamemanager_KT>().Failed(); }

// --- Changing body ---

void levelmanager_KT::follow(SceneObject& body) { minimap->requireComponent<mf::Minimap>().setPlayer(body); }

// First half of a change with an effect: the old body goes, the effect plays in its place, and the
// new body is moved there while still off. Until followUp runs, after delay seconds, i and
// currentplayer still name the old body. followUp is a method's name as text and must lead to a
// finishChange with the same to and effect.
void levelmanager_KT::beginChange(int from, int to, int effect, float lift, const char* followUp, float delay) {
  SceneObject& old = *players[from];
  controls[from]->setActive(false);
  old.setActive(false);
  SceneObject& fx = *Trans[effect];
  fx.transform().setLocalPosition(old.transform().localPosition());
  fx.transform().setLocalRotation(old.transform().localRotation());
  fx.setActive(true);
  SceneObject& next = *players[to];
  mf::Vec3 p = old.transform().localPosition();
  // Makes up for the different heights of the bodies: a robot at height 1 becomes a car at 3, and
  // a car at 3 becomes a robot at 1.2.
  p.y += lift;
  next.transform().setLocalPosition(p);
  next.transform().setLocalRotation(old.transform().localRotation());
  cameras[from]->setActive(false);
  invoke(followUp, delay);
}

// Second half of the change. The effect must be the one beginChange switched on, or it would stay
// in view; the position was already set there.
void levelmanager_KT::finishChange(int to, int effect) {
  cameras[to]->setActive(true);
  Trans[effect]->setActive(false);
  controls[to]->setActive(true);
  players[to]->setActive(true);
  currentplayer = players[to];
  i = to;
  follow(*players[to]);
}

// Changes body within one call, with no effect, lift or delay. The new camera goes on before the
// old one goes off, so one of the two is on throughout.
void levelmanager_KT::instantChange(int from, int to) {
  SceneObject& old = *players[from];
  controls[from]->setActive(false);
  old.setActive(false);
  SceneObject& next = *players[to];
  next.transform().setLocalPosition(old.transform().localPosition());
  next.transform().setLocalRotation(old.transform().localRotation());
  cameras[to]->setActive(true);
  cameras[from]->setActive(false);
  controls[to]->setActive(true);
  next.setActive(true);
  currentplayer = players[to];
  i = to;
  follow(next);
}

// Every pair uses its own entry of Trans. RobotoCar, for example, goes from body 0 to 2 with
// effect 2, and four seconds later rc finishes with body 2 and effect 2; the numbers in both
// places have to agree.
void levelmanager_KT::RobotoTiger() { beginChange(0, 1, 0, 0.0f, "rt", 5.0f); }
void levelmanager_KT::TigertoRobot() { beginChange(1, 0, 1, 0.0f, "tr", 5.0f); }
void levelmanager_KT::RobotoCar() { beginChange(0, 2, 2, 2.0f, "rc", 4.0f); }
void levelmanager_KT::CartoRobot() { beginChange(2, 0, 3, -1.8f, "cr", 4.0f); }
void levelmanager_KT::rt() { finishChange(1, 0); }
void levelmanager_KT::tr() { finishChange(0, 1); }
void levelmanager_KT::rc() { finishChange(2, 2); }
void levelmanager_KT::cr() { finishChange(0, 3); }
void levelmanager_KT::CartoFlyingCar() { instantChange(2, 3); }
void levelmanager_KT::FlyingCartoCar() { instantChange(3, 2); }

// Tries each coat part against both forms of each effect and passes the look on only where the
// model paths are equal, so a part's look does not land on a different model. Empty entries, parts
// without a renderer and effects lacking either form are skipped.
void levelmanager_KT::dressChangeEffects(const mf::List<Ref<SceneObject>>& coat) {
  // The tiger that forms or vanishes in a change of body is the same model as the body: it wears
  // the coat the body wears.
  for (const Ref<SceneObject>& part : coat) {
    const auto* worn = part ? part->getComponent<mf::render::ModelRenderer>() : nullptr;
    if (!worn) continue;
    for (const Ref<SceneObject>& effect : Trans) {
      if (!effect) continue;
      for (const char* form : {"OldForm", "NewForm"})
        if (SceneObject* o = effect->findChild(form))
          if (auto* shown = o->getComponent<mf::render::ModelRenderer>(); shown && shown->model.path() == worn->model.path())
            shown->wear(worn->look);
    }
  }
}

void levelmanager_KT::setActiveAll(const mf::List<Ref<SceneObject>>& objects, bool active) {
  for (const Ref<SceneObject>& o : objects) o->setActive(active);
}

MF_DESCRIBE(levelmanager_KT) {
  using L = levelmanager_KT;
  t.field("levels", &L::levels)
      .field("selectedlevel", &L::selectedlevel)
      .field("selectedgun", &L::selectedgun)
      .field("i", &L::i)
      .field("remaintargets", &L::remaintargets)
      .field("coinsearned", &L::coinsearned)
      .field("decrease_Enemy", &L::decrease_Enemy)
      .field("targets", &L::targets)
      .field("targetcoins", &L::targetcoins)
      .field("players", &L::players)
      .field("controls", &L::controls)
      .field("cameras", &L::cameras)
      .field("Trans", &L::Trans)
      .field("playerpos", &L::playerpos)
      .field("remote", &L::remote)
      .field("R_Camera", &L::R_Camera)
      .field("player1_colours", &L::player1_colours)
      .field("player2_colours", &L::player2_colours)
      .field("player3_colours", &L::player3_colours)
      .field("minimap", &L::minimap)
      .field("currentplayer", &L::currentplayer)
      .field("env", &L::env)
      .field("windance", &L::windance)
      .field("enemies_remain", &L::enemies_remain)
      .field("coinstext", &L::coinstext)
      .field("total_enemies", &L::total_enemies)
      .field("dinoavat", &L::dinoavat)
      .field("dinoanim", &L::dinoanim)
      .field("currentlevelz", &L::currentlevelz)
      .field("othercanvas", &L::othercanvas)
      .field("story", &L::story)
      .field("nextMission", &L::nextMission)
      .field("enemycoinsprefab", &L::enemycoinsprefab)
      .field("enemycoins", &L::enemycoins)
      .field("gift", &L::gift);
  // beginChange names rt, tr, rc and cr as plain text, so renaming one here means changing the
  // string there too; the compiler will not notice a mismatch.
  t.method("countfunt", &L::countfunt)
      .method("coinscount", &L::coinscount)
      .method("failcall", &L::failcall)
      .method("callEndPoint", &L::callEndPoint)
      .method("callForSuccess", &L::callForSuccess)
      .method("cointextz", &L::cointextz)
      .method("delaystartup", &L::delaystartup)
      .method("oKstatement", &L::oKstatement)
      .method("RobotoTiger", &L::RobotoTiger)
      .method("TigertoRobot", &L::TigertoRobot)
      .method("RobotoCar", &L::RobotoCar)
      .method("CartoRobot", &L::CartoRobot)
      .method("CartoFlyingCar", &L::CartoFlyingCar)
      .method("FlyingCartoCar", &L::FlyingCartoCar)
      .method("missionCall", &L::missionCall)
      .method("CallCamera", &L::CallCamera)
      .method("OffCamea", &L::OffCamea)
      .method("victorydance", &L::victorydance)
      .method("waitfail", &L::waitfail)
      .method("waitsuccess", &L::waitsuccess)
      .method("soundstory", &L::soundstory)
      .method("rt", &L::rt)
      .method("tr", &L::tr)
      .method("rc", &L::rc)
      .method("cr", &L::cr);
}
