/*
 * Moves an object along a measured curve by adding speed times frame time to a distance and asking
 * the path for the point there. rebuild() turns the nodes or points into the path, update()
 * handles pauses and advances the distance, and place() writes the result to the transform.
 */
#include "engine/kits/spline/spline_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(SplineFollower) {
  t.field("points", &SplineFollower::points);
  t.field("nodes", &SplineFollower::nodes);
  t.field("speed", &SplineFollower::speed);
  t.field("loop", &SplineFollower::loop);
  t.field("orientToPath", &SplineFollower::orientToPath);
  t.field("distance", &SplineFollower::distance);
  t.method("pause", &SplineFollower::pause);
  t.method("resume", &SplineFollower::resume);
}

void SplineFollower::pause(float duration) {
  paused_ = true;
  resumeIn_ = duration > 0 ? duration : 0.0f;
}

void SplineFollower::resume() {
  paused_ = false;
  resumeIn_ = 0.0f;
}

bool SplineFollower::finished() const { return built_ && !loop && distance >= path_.length(); }

// The path takes its own copy of the positions and of `loop`, so later changes to them reach its
// shape only through another rebuild().
void SplineFollower::rebuild() {
  std::vector<Vec3> at;
  if (!nodes.empty()) {
    // A missing node ends the step like any other empty reference.
    for (const auto& n : nodes) at.push_back(n->transform().position());
  } else {
    at = points.raw();
  }
  path_ = spline::CatmullRomPath(std::move(at), loop);
  built_ = true;
}

void SplineFollower::start() {
  rebuild();
  place();
}

void SplineFollower::update() {
  if (!built_) rebuild();
  float dt = time().deltaTime;
  if (paused_) {
    // Paused with no time left to count means an open-ended pause, which only resume() ends.
    if (resumeIn_ <= 0) return;
    resumeIn_ -= dt;
    // Frame times rarely add up to the pause exactly; a hair short counts as over.
    if (resumeIn_ > 1e-5f) return;
    // With 0.010 s of pause left and a frame of 0.016 s, resumeIn_ is now -0.006, so the object
    // moves for 0.006 s.
    dt = std::max(0.0f, -resumeIn_);  // move only for the part of the frame after the pause
    resume();
  }
  if (path_.empty()) return;
  distance += speed * dt;
  if (loop && path_.length() > 0) {
    distance = std::fmod(distance, path_.length());
    if (distance < 0) distance += path_.length();
  } else {
    // Stopping exactly on the length is what makes finished() true; at a negative speed the object
    // stops at 0 instead.
    distance = std::clamp(distance, 0.0f, path_.length());
  }
  place();
}

void SplineFollower::place() {
  if (path_.empty()) return;
  transform().setPosition(path_.pointAt(distance));
  if (orientToPath) {
    Vec3 dir = path_.directionAt(distance);
    if (dir.lengthSquared() > 0) transform().setRotation(Quat::lookRotation(dir));
  }
}

void spline::install(World&) { (void)SplineFollower::staticType(); }

}  // namespace mf
