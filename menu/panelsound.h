#pragma once
// panelsound: a panel that brings its own sound. Opening it silences the game's sound object and
// turns on the panel's emitter; whatever turns the game's sound back on is bound in the scene.
#include "engine/core/behaviour.h"

class panelsound : public mf::Behaviour {
  MF_COMPONENT(panelsound, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> gamesound;  // may be left empty

protected:
  void onEnable() override;
};
