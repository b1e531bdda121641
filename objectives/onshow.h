#pragma once
// onshow: runs its bindings each time its object comes into play. A follow-up objective carries
// one, so that when the mission update brings it out the guidance arrow turns to it.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/reflect/binding.h"

class onshow : public mf::Behaviour {
  MF_COMPONENT(onshow, mf::Behaviour)
public:
  mf::List<mf::Binding> calls;

protected:
  void onEnable() override;
};
