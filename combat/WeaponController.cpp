/*
 * Gathers the launchers below an object, keeps one of them current and fires it. awake fills
 * WeaponLists, start configures the launchers and switches their objects off, and update fires the
 * current one while shootchk is set. The special attacks swap the guns and hide the fire buttons
 * until weaponoff restores them. Delayed calls do the hiding, so a launcher stays visible for a
 * while after its shot.
 */
#include "combat/WeaponController.h"

#include "combat/weapons.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

using mf::Launcher;
using mf::Ref;
using mf::SceneObject;

namespace {

// Parents come before children, and an inactive object is skipped with everything below it. This
// order sets the indices in WeaponLists, which the special attacks use as fixed numbers.
void launchersBelow(SceneObject& o, std::vector<Launcher*>& out) {
  if (!o.activeInHierarchy()) return;
  for (Launcher* l : o.getComponents<Launcher>()) out.push_back(l);
  for (mf::Transform* child : o.transform().children()) launchersBelow(child->object(), out);
}

// The first `count` entries of `objects`, switched on or off.
void setFirst(mf::List<Ref<SceneObject>>& objects, int count, bool active) {
  // count must not exceed the list's length, and each of those entries must be set.
  for (int k = 0; k < count; ++k) objects[k]->setActive(active);
}

weapons& weaponSet(SceneObject& o) {
  if (auto* w = o.getComponent<weapons>()) return *w;
  throw mf::MissingReference(o.path() + " has no weapons");
}

}  // namespace

void WeaponController::awake() {
  std::vector<Launcher*> found;
  launchersBelow(object(), found);
  // With no active launcher below, the list set on the component is kept.
  if (found.empty()) return;
  WeaponLists.clear();
  for (Launcher* l : found) {
    WeaponLists.push_back(Ref<Launcher>(*l));
    l->targetTags = TargetTag;
  }
}

void WeaponController::start() {
  if (auto* set = object().getComponent<weapons>()) {
    // These totals bound the later setFirst calls, so the two lists must not shrink after this.
    totalguns = set->guns.length();
    totalbtns = set->firebuttons.length();
  }
  for (const Ref<Launcher>& r : WeaponLists)
    if (Launcher* l = r.get()) {
      // Repeated from awake because a list that awake kept has not been given its tags yet.
      l->targetTags = TargetTag;
      l->showCrosshair = ShowCrosshair;
    }
  // Every launcher starts hidden; showCurrent and specialAttack bring out the one in use.
  for (const Ref<Launcher>& r : WeaponLists)
    if (Launcher* l = r.get()) l->object().setActive(false);
}

Launcher* WeaponController::GetCurrentWeapon() const {
  // An index out of range gives null, as an empty entry does, so weaponch and LaunchWeapon can
  // store any number unchecked.
  if (CurrentWeapon < 0 || CurrentWeapon >= WeaponLists.length()) return nullptr;
  return WeaponLists[CurrentWeapon].get();
}

void WeaponController::update() {
  // All flags are cleared first, so a launcher that has just stopped being current does not stay
  // active.
  for (const Ref<Launcher>& r : WeaponLists)
    if (Launcher* l = r.get()) l->active = false;
  Launcher* current = GetCurrentWeapon();
  if (!current) return;
  current->active = true;
  if (shootchk) current->fire();
}

void WeaponController::weaponch(int gun) { CurrentWeapon = gun; }

void WeaponController::LaunchWeapon(int index) {
  // The choice lasts: this launcher remains current after the shot. Its object is not switched on
  // here, unlike in the overload below.
  CurrentWeapon = index;
  if (Launcher* l = GetCurrentWeapon()) l->fire();
}

void WeaponController::LaunchWeapon() {
  showCurrent(true);
  if (Launcher* l = GetCurrentWeapon()) l->fire();
  // The launcher stays visible for half a second after the shot.
  invoke(&WeaponController::offdelay, 0.5f);
}

void WeaponController::SwitchWeapon() {
  CurrentWeapon += 1;
  // With three launchers the index runs 0, 1, 2, 0. An empty list leaves it at 0, where
  // GetCurrentWeapon still returns null.
  if (CurrentWeapon >= WeaponLists.length()) CurrentWeapon = 0;
}

void WeaponController::showCurrent(bool shown) {
  if (Launcher* l = GetCurrentWeapon()) l->object().setActive(shown);
}

// Prepares an attack without firing it; Weaponanim and Weaponanim1 fire launchers 0 and 1. The
// same index picks the launcher and the gun, so WeaponLists and guns must be in the same order.
// Everything is hidden before the chosen pair is shown.
void WeaponController::specialAttack(int launcher, const char* state) {
  weapons& set = weaponSet(object());
  setFirst(set.firebuttons, totalbtns, false);
  setFirst(set.guns, totalguns, false);
  Launcher& l = *WeaponLists[launcher];
  l.object().setActive(true);
  set.guns[launcher]->setActive(true);
  if (auto* emitter = l.object().getComponent<mf::AudioSource>(); emitter && !l.reloadingClip.empty())
    emitter->playOneShot(l.reloadingClip, 1.0f);
  if (auto* animator = object().getComponent<mf::Animator>()) animator->play(state);
}

void WeaponController::WeaponStart() { specialAttack(0, "shoot"); }
void WeaponController::Weapon2Start() { specialAttack(1, "shoot1"); }

void WeaponController::Weaponanim(std::string chk) {
  // Only the exact text "true" fires. A current weapon also means the list is not empty, so entry
  // 0 exists. weaponoff is scheduled either way.
  if (chk == "true" && GetCurrentWeapon()) WeaponLists[0]->fire();
  invoke(&WeaponController::weaponoff, 1.0f);
}

void WeaponController::Weaponanim1(std::string chk) {
  if (chk == "true" && GetCurrentWeapon()) WeaponLists[1]->fire();
  invoke(&WeaponController::weaponoff, 1.0f);
}

void WeaponController::WStart(bool chk) {
  if (mf::Animator* wing = mechwing.get()) {
    wing->setEnabled(true);
    wing->play("firewingson");
  }
  // update does the firing from here on, at each frame until the flag is cleared.
  shootchk = chk;
  showCurrent(true);
  for (const Ref<mf::Animator>& r : guntorotate)
    if (mf::Animator* a = r.get()) a->setEnabled(true);
}

void WeaponController::WExit(bool chk) {
  if (mf::Animator* wing = mechwing.get()) {
    // Enabled even though the wings are closing, because the closing animation has to play.
    wing->setEnabled(true);
    wing->play("firewingsoff");
  }
  shootchk = chk;
  for (const Ref<mf::Animator>& r : guntorotate)
    if (mf::Animator* a = r.get()) a->setEnabled(false);
  invoke(&WeaponController::offdelay, 0.5f);
}

void WeaponController::weaponoff() {
  weapons& set = weaponSet(object());
  setFirst(set.guns, totalguns, false);
  for (const Ref<Launcher>& r : WeaponLists)
    if (Launcher* l = r.get()) l->object().setActive(false);
  // Entry 2 is the gun shown at rest, so guns needs at least three entries. It is switched on
  // after the loop that hides them all.
  set.guns[2]->setActive(true);
  setFirst(set.firebuttons, totalbtns, true);
}

void WeaponController::offdelay() { showCurrent(false); }

MF_DESCRIBE(WeaponController) {
  t.field("TargetTag", &WeaponController::TargetTag)
      .field("WeaponLists", &WeaponController::WeaponLists)
      .field("CurrentWeapon", &WeaponController::CurrentWeapon)
      .field("ShowCrosshair", &WeaponController::ShowCrosshair)
      .field("shootchk", &WeaponController::shootchk)
      .field("totalguns", &WeaponController::totalguns)
      .field("totalbtns", &WeaponController::totalbtns)
      .field("guntorotate", &WeaponController::guntorotate)
      .field("mechwing", &WeaponController::mechwing);
  // LaunchWeapon is overloaded, so the typed pointer selects the version that takes an index; the
  // one without arguments is not registered.
  void (WeaponController::*launchAt)(int) = &WeaponController::LaunchWeapon;
  t.method("weaponch", &WeaponController::weaponch)
      .method("LaunchWeapon", launchAt)
      .method("SwitchWeapon", &WeaponController::SwitchWeapon)
      .method("WeaponStart", &WeaponController::WeaponStart)
      .method("Weapon2Start", &WeaponController::Weapon2Start)
      .method("Weaponanim", &WeaponController::Weaponanim)
      .method("Weaponanim1", &WeaponController::Weaponanim1)
      .method("WStart", &WeaponController::WStart)
      .method("WExit", &WeaponController::WExit)
      .method("weaponoff", &WeaponController::weaponoff)
      .method("offdelay", &WeaponController::offdelay);
}
