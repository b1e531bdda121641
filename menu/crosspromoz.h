#pragma once
// crosspromoz: two icons promoting other games. Each opening shows the next pair, wrapping to the
// first pair at the end; pressing an icon opens its game's store page when the network is up.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"

class crosspromoz : public mf::Behaviour {
  MF_COMPONENT(crosspromoz, mf::Behaviour)
public:
  mf::List<std::string> icons;  // sprite paths under data/
  mf::List<mf::Ref<mf::SceneObject>> placeholder;
  int current = 0;
  int first = 0;
  int second = 0;
  mf::List<std::string> gameurls;

  void iconpres1();
  void iconpres2();

protected:
  void onEnable() override;

private:
  void iconshow();
};
