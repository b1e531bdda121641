#pragma once
// Holders that the scene's author fills and no step reads: the enemies' patrol paths, a marker
// for path setup, and the centre of a battle area.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class enemypaths : public mf::Behaviour {
  MF_COMPONENT(enemypaths, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> pathz;
};

class pathsetter : public mf::Behaviour {
  MF_COMPONENT(pathsetter, mf::Behaviour)
};

class BattleCenter : public mf::Behaviour {
  MF_COMPONENT(BattleCenter, mf::Behaviour)
public:
  bool FixedFloor = true;
};
