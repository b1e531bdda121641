#pragma once
// SceneLighting: the light of its scene, set from the scene file, for a scene with a mood of its
// own (the menu's city at dusk). It takes over when the scene starts, after whatever set the light
// while the scene's objects woke.
#include "engine/core/behaviour.h"
#include "engine/render/frame.h"

namespace mf::render {

class SceneLighting : public Behaviour {
  MF_COMPONENT(SceneLighting, Behaviour)
public:
  Vec3 sunDirection = Lighting{}.sunDirection;  // the way the light travels
  Color sunColor = Lighting{}.sunColor;
  Color ambient = Lighting{}.ambient;
  Color skyTop = Lighting{}.skyTop;
  Color skyHorizon = Lighting{}.skyHorizon;
  Color groundHorizon = Lighting{}.groundHorizon;
  bool fog = true;
  float fogStart = Lighting{}.fogStart;
  float fogEnd = Lighting{}.fogEnd;
  float shadowDistance = Lighting{}.shadowDistance;

  void start() override;
};

}  // namespace mf::render
