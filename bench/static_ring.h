#pragma once
// The benchmarks' stand-in for the city: a ground slab and a ring of static buildings round the
// middle, far enough out that the bodies under test never reach them.
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace mf::bench {

inline void groundAndBuildingRing(Scene& scene, int buildings, const Vec3& size) {
  SceneObject& g = scene.createObject("ground");
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<BoxCollider>().setSize({1000, 1, 1000});
  for (int i = 0; i < buildings; ++i) {
    SceneObject& o = scene.createObject("building");
    const float a = static_cast<float>(i) * 0.7f;
    const float r = 150.0f + static_cast<float>(i % 7) * 12.0f;
    o.transform().setPosition({std::cos(a) * r, size.y / 2, std::sin(a) * r});
    o.addComponent<BoxCollider>().setSize(size);
  }
}

}  // namespace mf::bench
