#pragma once
// The tweening kit: move or rotate an object to a target over time, from a key-value table.
//
//   Tween::moveTo(panel, {{"x", 23.0f}, {"time", 0.5f}, {"islocal", true}, {"easetype", "easeOutElastic"}});
//
// Keys (any letter case): "x", "y", "z" the target of each axis (position, or Euler degrees for
// rotateTo; axes not named keep their value), "time" the duration in seconds (default 1),
// "islocal" local instead of world space (default false), "easetype" "linear" (the default) or
// "easeOutElastic". Starting a tween on an object replaces the one running on it. Tweens run on
// scaled game time in the animation step, and wait while their object is inactive.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"

namespace mf {

class Tween {
public:
  using Table = std::vector<std::pair<std::string, Value>>;

  // Returns false (and logs the key) when the table has a key or value it does not understand;
  // nothing is started then.
  static bool moveTo(SceneObject& object, const Table& table);
  static bool rotateTo(SceneObject& object, const Table& table);
  static bool isRunning(const SceneObject& object);
  static void stop(SceneObject& object);
};

namespace tween {
// Adds the system that advances tweens.
void install(World& world);
}  // namespace tween

}  // namespace mf
