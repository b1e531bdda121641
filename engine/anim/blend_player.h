#pragma once
// BlendPlayer: plays a blend state's clips on an object's parts, mixed by the body's speed (see
// controller.h). All its clips run at one phase, so a walk and a run stay in step while they mix.
// A part that one of the two playing clips leaves alone is mixed with where it stood when the
// blend first found it, so that, say, a run's swinging tail settles back as the body comes to
// rest.
#include <vector>

#include "engine/anim/controller.h"
#include "engine/core/ref.h"

namespace mf {

class BlendPlayer {
public:
  // Starts blending `points` on `owner`'s parts. Starting the same points again on the same owner
  // carries on at the phase reached, with the rest poses first found.
  void start(const std::vector<BlendPoint>& points, SceneObject& owner);
  void clear();
  // Advances by `dt` seconds at `speed` metres per second and poses the parts.
  void advance(float dt, float speed);

  double phase() const { return phase_; }  // 0 to 1 through the cycle
  // The two clips that play at `speed` and the weight of the second, 0 to 1.
  struct Mix {
    std::size_t a = 0, b = 0;
    float weight = 0;
    float rate = 1;  // above the last clip's speed, how much faster it plays
  };
  static Mix mixAt(const std::vector<BlendPoint>& points, float speed);

private:
  struct Channel {
    Ref<SceneObject> part;
    Vec3 position, rotation, scale;  // its rest pose
  };
  struct Binding {
    std::size_t channel;
    const AnimationTrack* track;
  };
  struct Pose {
    Vec3 a[3], b[3];  // position, rotation, scale from each of the two clips
  };
  void resolve(SceneObject& owner);
  void pose(const Mix& mix);

  std::vector<BlendPoint> points_;
  Ref<SceneObject> owner_;
  bool resolved_ = false;
  std::vector<Channel> channels_;
  std::vector<std::vector<Binding>> bindings_;  // per point
  double phase_ = 0;
  std::vector<Pose> poses_;
};

}  // namespace mf
