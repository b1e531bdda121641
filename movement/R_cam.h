#pragma once
// R_cam: a camera that keeps its distance from the player: it notes where it stands relative to
// `player` when it starts.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace mf {
class SceneObject;
}

class R_cam : public mf::Behaviour {
  MF_COMPONENT(R_cam, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> player;

private:
  mf::Vec3 offset;  // own position minus the player's, in the world, taken at start

public:
  float rotateSpeed = 0;  // kept for scenes that set it; no step reads it

  mf::Vec3 startOffset() const { return offset; }
  void start() override;
};
