#pragma once
// enemycounter: releases a level's enemies one after another. The first is out when the layout
// comes alive; each one destroyed brings in the next. A second chain does the same for the
// targets tagged "Extra".
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class enemycounter : public mf::Behaviour {
  MF_COMPONENT(enemycounter, mf::Behaviour)
public:
  static mf::Ref<enemycounter> instance;
  int counter = 0;
  int extracounter = 0;
  mf::List<mf::Ref<mf::SceneObject>> enemies;
  mf::List<mf::Ref<mf::SceneObject>> extras;

  void deadcounter();
  void deadcounterextra();

protected:
  void start() override;
};
