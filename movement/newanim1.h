#pragma once
// newanim1: an animated model that stands level whatever its animation does to its rotation, and
// that on its animation's cue puts a new body in its place, shows both for two seconds, then
// leaves the new body alone.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace mf {
class SceneObject;
}

class newanim1 : public mf::Behaviour {
  MF_COMPONENT(newanim1, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> lookforward;  // kept for scenes that set it; no step reads it
  mf::Ref<mf::SceneObject> newobj;

  void newtrans();
  void delay();

  void update() override;
};
