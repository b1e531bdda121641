#pragma once
// DestroyThis: a short-lived object (a spent shell, a spark) that goes 3 s after it appears, or at
// once when a body strikes it.
#include "engine/core/behaviour.h"

class DestroyThis : public mf::Behaviour {
  MF_COMPONENT(DestroyThis, mf::Behaviour)
public:
  void DestroyIt();

  void onCollisionEnter(mf::Collision& collision) override;

protected:
  void awake() override;
  void onDestroy() override;
};
