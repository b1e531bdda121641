#pragma once
// ThirdPersonCharacter: walks a body on foot (the robot, the tiger) from the moveX / moveY axes,
// relative to the view of `camera`, and jumps. The body is a dynamic Rigidbody whose collider
// starts `stepHeight` above its feet: a ray from the hips keeps the feet on the ground, so the
// body climbs steps lower than that, follows slopes up to `maxSlope` both ways, and never snags
// its collider on a kerb. Walls and steeper ground take the part of the move that goes into
// them, so the body slides along them; on steep ground it slides down under gravity. An Animator
// on the body is told its speed and whether it is on the ground every step (Animator::setMotion).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/look_orbit.h"

namespace mf {

class ThirdPersonCharacter : public Behaviour {
  MF_COMPONENT(ThirdPersonCharacter, Behaviour)
public:
  Ref<SceneObject> camera;         // movement is relative to its view; empty: world axes
  float moveSpeed = 6.0f;          // metres per second at full stick
  float moveSpeedMultiplier = 1.0f;
  float turnSpeed = 720.0f;        // degrees per second towards the walking direction
  float jumpSpeed = 6.0f;          // upward speed at take-off
  float stepHeight = 0.35f;
  float groundCheckDistance = 0.3f;  // how far below the feet the ground is still found
  float maxSlope = 45.0f;          // degrees
  float radius = 0.4f;             // of the body's collider, for the probes that find walls

  // Asks for a jump at the next physics step; bound to the Jump button (and so to its keys).
  void jump() { jumpRequested_ = true; }
  bool isGrounded() const { return grounded_; }

  void fixedUpdate() override;

protected:
  void onDisable() override;

private:
  Vec3 wishedMove() const;

  bool jumpRequested_ = false;
  bool grounded_ = false;
  float airborneLock_ = 0;  // after take-off, the ground does not catch the body at once
};

// CharacterCamera: a chase camera behind and above its target, looking at it. The look axes and
// drags swing it round the target (LookOrbit); it comes back behind after a moment without them.
class CharacterCamera : public Behaviour {
  MF_COMPONENT(CharacterCamera, Behaviour)
public:
  Ref<SceneObject> target;
  float distance = 6.0f;
  float height = 3.0f;
  float lookHeight = 1.5f;
  float followSpeed = 8.0f;  // 0 or less: stays exactly in place behind the target

  // Puts the camera straight into place (also when its rig is switched on).
  void snap();
  void lateUpdate() override;

protected:
  void onEnable() override;

private:
  Vec3 desired(SceneObject& t) const;
  ui::LookOrbit orbit_;
};

namespace character {
// Registers the character kit's types by name for scene files.
void install(World& world);
}  // namespace character

}  // namespace mf
