#pragma once
// gunselection: the shop. The player browses the items one at a time, buys them with cash and
// selects an owned one, which the gameplay scene reads from "Gun" to dress the tiger and pick the
// delivery vehicle. Each item's remaining price lives under "costgun" + its index; 0 means owned.
// The authored prices are copied into the store once per device.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "menu/menu_click.h"

class gunselection : public mf::Behaviour {
  MF_COMPONENT(gunselection, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> Guns;
  mf::List<mf::Ref<mf::ui::Slider>> specs;
  mf::List<int> Damage;
  mf::List<int> Range;
  mf::List<int> Stability;
  mf::List<int> cost;
  mf::List<std::string> gunnames;
  mf::Ref<mf::ui::Text> guntext;
  mf::Ref<mf::ui::Text> guncost;
  mf::Ref<mf::SceneObject> selectedgun;
  mf::Ref<mf::SceneObject> buybutton;
  mf::Ref<mf::SceneObject> nocash;
  mf::Ref<mf::SceneObject> mCam;
  menu::SoundClip buttonSound;
  mf::List<mf::Vec3> campos;

  void start() override;

  void gunselected(int index);
  void left();
  void right();
  void buygun();

  int shown() const { return i; }
  static std::string priceKey(int item) { return "costgun" + std::to_string(item); }

protected:
  void onEnable() override;

private:
  void showSpecs(int index);
  int i = 0;
};
