#pragma once
// wings: the wings flap only while their body is out: each wing's animation controller runs while
// this object is active.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf {
class SceneObject;
}

class wings : public mf::Behaviour {
  MF_COMPONENT(wings, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> wing;  // each carries its own Animator

protected:
  void onEnable() override;
  void onDisable() override;

private:
  void setWingsRunning(bool on);
};
