#pragma once
// UIRotationTween: spins its object about its own axes while enabled; the running robot's wheels
// turn this way.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mf {

class UIRotationTween : public Component {
  MF_COMPONENT(UIRotationTween, Component)
public:
  Vec3 degreesPerSecond{0, 0, -360};

  void advance(float dt);

protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace mf
