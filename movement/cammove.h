#pragma once
// cammove: the shop's vehicle showcase. The vehicles stand side by side along the camera's local
// x axis; each call slides the camera to the next one in half a second, and after the last it
// goes back to the first. It shows the first vehicle as soon as it starts.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf {
class SceneObject;
}

class cammove : public mf::Behaviour {
  MF_COMPONENT(cammove, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> mCam;

private:
  int index = 0;  // the vehicle shown next

public:
  mf::List<mf::Ref<mf::SceneObject>> trucks;

  void movingCam();
  int nextIndex() const { return index; }

  void start() override { movingCam(); }
};
