#pragma once
// The parts that an animation track names below the animated object: a path of child names
// ("robot/hips/torso/arm_r"), in which "*" stands for any one child. A body shown in one of
// several looks, each a model of its own below it (the tiger's coats), is moved by one track
// through "*/tiger/body/leg_fl": every look that has been built has the part. An empty path is
// the animated object itself.
#include <string_view>
#include <vector>

namespace mf {
class SceneObject;
namespace anim {

std::vector<SceneObject*> findParts(SceneObject& owner, std::string_view path);

}  // namespace anim
}  // namespace mf
