#include "engine/ui/look_orbit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"

namespace mf::ui {

void LookOrbit::update(const Input& in, float dt) {
  const Vec2 drag = in.lookDrag();
  const float x = in.axis("lookX") * turnRate * dt + drag.x * dragRate;
  // Up on the stick or the keys raises the view; dragging up (negative y) does too.
  const float y = in.axis("lookY") * turnRate * dt - drag.y * dragRate;
  if (x != 0 || y != 0) {
    idle_ = 0;
    yaw_ = std::remainder(yaw_ + x, 360.0f);
    pitch_ = std::clamp(pitch_ + y, minPitch, maxPitch);
    return;
  }
  idle_ += dt;
  if (idle_ < returnDelay) return;
  const float keep = std::exp(-returnRate * dt);
  yaw_ *= keep;
  pitch_ *= keep;
  if (std::fabs(yaw_) < 0.01f) yaw_ = 0;
  if (std::fabs(pitch_) < 0.01f) pitch_ = 0;
}

void LookOrbit::update(World& world, float dt) {
  if (UiSystem* ui = UiSystem::of(world)) update(ui->inputState(), dt);
}

Vec3 LookOrbit::offset(Vec3 back, float distance, float height) const {
  const float radius = std::hypot(distance, height);
  const float rest = std::atan2(height, distance);
  // Never below the ground plane of the target, never straight overhead.
  const float elevation = std::clamp(rest + pitch_ * kDegToRad, -0.1f, 1.45f);
  const Vec3 around = Quat::angleAxis(yaw_, Vec3::up()) * back;
  return around * (radius * std::cos(elevation)) + Vec3::up() * (radius * std::sin(elevation));
}

void LookOrbit::reset() {
  yaw_ = pitch_ = idle_ = 0;
}

}  // namespace mf::ui
