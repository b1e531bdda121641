#pragma once
// SplineFollower: moves its object along a Catmull-Rom path through `points`, or through the world
// positions of `nodes` when any are set (read when the follower starts, and again on rebuild()).
// Patrolling enemies and traffic pause it (until resumed, or for a while) and resume it.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/kits/spline/catmull_rom.h"

namespace mf {

class SplineFollower : public Behaviour {
  MF_COMPONENT(SplineFollower, Behaviour)
public:
  List<Vec3> points;
  List<Ref<SceneObject>> nodes;
  float speed = 5.0f;        // units per second of game time
  bool loop = true;          // closed path; otherwise it stops at the last point
  bool orientToPath = true;  // face the direction of travel
  float distance = 0.0f;     // how far along the path it is

  // Stops moving. A duration of 0 waits until resume(); a positive one resumes by itself after
  // that many seconds of game time.
  void pause(float duration);
  void resume();
  bool isPaused() const { return paused_; }
  bool finished() const;
  void rebuild();
  const spline::CatmullRomPath& path() const { return path_; }

  void start() override;
  void update() override;

private:
  void place();

  spline::CatmullRomPath path_;
  bool built_ = false;
  bool paused_ = false;
  float resumeIn_ = 0.0f;  // > 0: seconds left of a timed pause
};

namespace spline {
// Registers SplineFollower by name for scene files; it moves itself in update.
void install(World& world);
}  // namespace spline

}  // namespace mf
