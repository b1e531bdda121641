#pragma once
// WeaponController: the arms of a body (a player body or a sentry). It gathers the body's
// launchers, keeps one current, and serves the fire buttons, animation events and sentries:
// held fire with spinning barrels and the wing animation, single shots, switching, and two
// scripted special attacks that hide the fire buttons, show one gun, play a body animation whose
// event fires it, and bring the normal weapon back a second later.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/kits/launcher/launcher.h"

class WeaponController : public mf::Behaviour {
  MF_COMPONENT(WeaponController, mf::Behaviour)
public:
  mf::List<std::string> TargetTag{"Enemy"};
  mf::List<mf::Ref<mf::Launcher>> WeaponLists;
  int CurrentWeapon = 0;
  bool ShowCrosshair = false;
  bool shootchk = false;
private:
  int totalguns = 0;
  int totalbtns = 0;
public:
  mf::List<mf::Ref<mf::Animator>> guntorotate;
  mf::Ref<mf::Animator> mechwing;

  // The current launcher, or null when CurrentWeapon designates none.
  mf::Launcher* GetCurrentWeapon() const;
  void weaponch(int gun);
  void LaunchWeapon(int index);
  // For sentries: show the current launcher, fire it, hide it again 0.5 s later.
  void LaunchWeapon();
  void SwitchWeapon();
  void WeaponStart();
  void Weapon2Start();
  void Weaponanim(std::string chk);
  void Weaponanim1(std::string chk);
  void WStart(bool chk);
  void WExit(bool chk);

  // Delayed steps, scheduled by name.
  void weaponoff();
  void offdelay();

  void update() override;

protected:
  void awake() override;
  void start() override;

private:
  void specialAttack(int launcher, const char* state);
  void showCurrent(bool shown);
};
