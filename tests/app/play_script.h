#pragma once
// Plays a script text against a test's world and returns the runner's exit code; what it reports
// on failure goes to `err`.
#include <gtest/gtest.h>

#include <string>

#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace mf::test {

inline int playScript(World& world, const std::string& text, std::string& err) {
  std::string error, out;
  auto script = app::parseScript("t.txt", text, error);
  EXPECT_TRUE(script) << error;
  if (!script) return 2;
  app::Runner runner(world, {}, {});
  return runner.run(*script, out, err);
}

// An empty object at `at`, named "Target", to drive or fly to.
inline SceneObject& targetAt(Scene& scene, Vec3 at) {
  SceneObject& o = scene.createObject("Target");
  o.transform().setPosition(at);
  return o;
}

}  // namespace mf::test
