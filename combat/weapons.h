#pragma once
// weapons: a body's weapon set, data only: its gun models and its on-screen fire buttons. Gun model
// 0 belongs to launcher 0, model 1 to launcher 1, and model 2 is the one shown between special
// attacks.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class weapons : public mf::Behaviour {
  MF_COMPONENT(weapons, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> guns;
  mf::List<mf::Ref<mf::SceneObject>> firebuttons;
};
