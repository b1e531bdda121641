#pragma once
// transformation1: three number tables kept on an effect; the third starts out as the first.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"

class transformation1 : public mf::Behaviour {
  MF_COMPONENT(transformation1, mf::Behaviour)
public:
  mf::List<int> i;
  mf::List<int> j;
  mf::List<int> k;

protected:
  // Nothing writes the tables afterwards, so a copy reads the same as sharing one array.
  void start() override { k = i; }
};
