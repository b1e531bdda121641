/*
 * Turns pedal, clutch and wheel speed into a signed drive force, with all memory between steps
 * held in the caller's DrivetrainState. Each step runs in a fixed order: the shift timer counts
 * down, the gear is settled, the engine speed follows from that gear, and the torque curve then
 * gives the force. The gear must come first, since both rpm and force depend on its ratio.
 */
#include "engine/kits/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace mf {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * kPi);
}

float torqueAt(const List<Vec2>& curve, float rpm) {
  if (curve.empty()) return 0;
  const auto& pts = curve.raw();
  // Below the first point the curve is flat, so past this line rpm lies above the left point of
  // each segment tried. With points (1000, 260) and (3000, 360), 2000 rpm gives 260 + 100 * 1000 /
  // 2000 = 310.
  if (rpm <= pts.front().x) return pts.front().y;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    if (rpm <= pts[i].x) {
      const Vec2 a = pts[i - 1], b = pts[i];
      const float span = b.x - a.x;
      return span > 0 ? a.y + (b.y - a.y) * (rpm - a.x) / span : b.y;
    }
  }
  return pts.back().y;
}

float driveForce(const DrivetrainSettings& s, DrivetrainState& state, const DrivetrainInput& in, float dt) {
  const int gears = s.gearRatios ? s.gearRatios->length() : 0;
  // The floor keeps the two divisions by radius finite when a wheel's radius is zero or negative.
  const float radius = std::max(in.wheelRadius, 0.01f);
  const float wheelRpm = std::abs(in.wheelSpeed) / radius * kRadPerSecToRpm;
  auto ratioOf = [&](int gear) {
    if (gear < 0) return s.reverseRatio;
    return gears > 0 ? (*s.gearRatios)[std::clamp(gear, 1, gears) - 1] : 1.0f;
  };

  // The automatic gearbox: reverse follows the direction; forward gears follow the engine speed,
  // one gear at a time, and never while a change is still going on.
  state.shiftTimer = std::max(0.0f, state.shiftTimer - dt);
  if (in.direction < 0) {
    // Only entering reverse starts the timer; restarting it on each reverse step would hold the
    // drive at zero for good.
    if (state.gear != -1) state.shiftTimer = s.shiftTime;
    state.gear = -1;
  } else {
    if (state.gear < 1) {
      state.gear = 1;
      state.shiftTimer = s.shiftTime;
    }
    // Pulls the gear back into range if the ratio list has become shorter; an empty list leaves
    // first gear with a ratio of 1.
    state.gear = std::min(state.gear, std::max(gears, 1));
    if (state.shiftTimer <= 0) {
      const float rpm = wheelRpm * ratioOf(state.gear) * s.finalDrive;
      // At 20 m/s on a 0.35 m wheel, ratios 3.3 and 3.4 give about 6120 rpm, above 6000, so second
      // gear follows. There the engine turns at about 3900 rpm, still above the 2800 downshift
      // limit, so the gearbox does not hunt between the two.
      if (rpm > s.upshiftRpm && state.gear < gears) {
        ++state.gear;
        state.shiftTimer = s.shiftTime;
      } else if (rpm < s.downshiftRpm && state.gear > 1) {
        --state.gear;
        state.shiftTimer = s.shiftTime;
      }
    }
  }

  const float clutch = std::clamp(in.clutch, 0.0f, 1.0f);
  const float pedal = std::clamp(in.pedal, 0.0f, 1.0f);
  const float ratio = ratioOf(state.gear) * s.finalDrive;
  // Coupled, the engine turns with the wheels; with the clutch pressed it revs freely.
  const float coupled = wheelRpm * ratio;
  const float free = s.idleRpm + pedal * (s.maxRpm - s.idleRpm);
  state.rpm = std::clamp(coupled * (1 - clutch) + free * clutch, s.idleRpm, s.maxRpm);

  // The limiter tests the unclamped coupled speed, because state.rpm never exceeds maxRpm. Gear
  // and rpm are already updated here, so they stay current while no force is given.
  if (in.cutGas || state.shiftTimer > 0 || coupled >= s.maxRpm) return 0;
  const float torque = s.torqueCurve ? torqueAt(*s.torqueCurve, state.rpm) : 0;
  const float force = torque * pedal * ratio * (1 - clutch) * s.efficiency / radius;
  return in.direction < 0 ? -force : force;
}

}  // namespace mf
