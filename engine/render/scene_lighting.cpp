/*
 * Copies a component's light, sky, fog and shadow settings into the scene's shared RenderSettings
 * when the component starts. The copy is made once, so later changes to the fields do not reach
 * the lighting by themselves.
 */
#include "engine/render/scene_lighting.h"

#include "engine/core/scene.h"
#include "engine/reflect/describe.h"
#include "engine/render/frame_builder.h"

namespace mf::render {

// A new field needs a line here as well as one in start().
MF_DESCRIBE(SceneLighting) {
  t.field("sunDirection", &SceneLighting::sunDirection)
      .field("sunColor", &SceneLighting::sunColor)
      .field("ambient", &SceneLighting::ambient)
      .field("skyTop", &SceneLighting::skyTop)
      .field("skyHorizon", &SceneLighting::skyHorizon)
      .field("groundHorizon", &SceneLighting::groundHorizon)
      .field("fog", &SceneLighting::fog)
      .field("fogStart", &SceneLighting::fogStart)
      .field("fogEnd", &SceneLighting::fogEnd)
      .field("shadowDistance", &SceneLighting::shadowDistance);
}

void SceneLighting::start() {
  // Must stay a reference; a copy would leave the scene's settings unchanged.
  Lighting& l = scene().service<RenderSettings>().lighting;
  l.sunDirection = sunDirection;
  l.sunColor = sunColor;
  l.ambient = ambient;
  l.skyTop = skyTop;
  l.skyHorizon = skyHorizon;
  l.groundHorizon = groundHorizon;
  l.fog = fog;
  l.fogStart = fogStart;
  l.fogEnd = fogEnd;
  l.shadowDistance = shadowDistance;
}

}  // namespace mf::render
