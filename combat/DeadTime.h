#pragma once
// DeadTime: an effect object (a wreck, the debris of a blast) that disappears `LifeTime` seconds
// after it appears and is destroyed as long again later.
#include "engine/core/behaviour.h"

class DeadTime : public mf::Behaviour {
  MF_COMPONENT(DeadTime, mf::Behaviour)
public:
  float LifeTime = 3.0f;

  void wait();

protected:
  void awake() override;
};
