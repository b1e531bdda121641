#pragma once
// transformation: the effect shown while the player changes body. Its own animation shrinks one
// model and grows the other and calls newtransform on the way; the first burst shows then, the
// second a second later with the "animal" move. Switching the effect off puts every part back, so
// the next change through it plays from the start.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class transformation : public mf::Behaviour {
  MF_COMPONENT(transformation, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> p1;
  mf::Ref<mf::SceneObject> p2;
  mf::Ref<mf::SceneObject> anim;
  mf::Ref<mf::SceneObject> s1;
  mf::Ref<mf::SceneObject> s2;

  void newtransform();
  void wait();

protected:
  void onEnable() override;
  void onDisable() override;
};
