#include "engine/kits/character/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/ui/ui_system.h"

namespace mf {

namespace {
constexpr float kTakeOffLock = 0.25f;  // seconds; longer than the body needs to leave the probe
}  // namespace


void ThirdPersonCharacter::onDisable() {
  jumpRequested_ = false;
  grounded_ = false;
}

Vec3 ThirdPersonCharacter::wishedMove() const {
  float x = 0, y = 0;
  if (auto* ui = ui::UiSystem::of(const_cast<World&>(world()))) {
    x = ui->inputState().axis("moveX");
    y = ui->inputState().axis("moveY");
  }
  Vec3 forward = camera ? camera->transform().forward() : Vec3::forward();
  forward.y = 0;
  forward = forward.lengthSquared() > 1e-6f ? forward.normalized() : Vec3::forward();
  const Vec3 right{forward.z, 0, -forward.x};  // left-handed, Y up
  Vec3 move = right * x + forward * y;
  if (move.lengthSquared() > 1.0f) move = move.normalized();
  return move;
}

void ThirdPersonCharacter::fixedUpdate() {
  auto* body = object().getComponent<Rigidbody>();
  if (!body) throw MissingReference("ThirdPersonCharacter needs a Rigidbody on " + object().path());
  const float dt = time().deltaTime;
  airborneLock_ = std::max(0.0f, airborneLock_ - dt);

  Vec3 move = wishedMove() * (moveSpeed * moveSpeedMultiplier);
  const Vec3 feet = transform().position();
  PhysicsScene& physics = scene().service<PhysicsScene>();
  // The probes ignore the body's own layer, so they never find the body's own collider.
  const std::uint32_t mask = ~(1u << static_cast<unsigned>(object().layer()));
  const float walkable = std::cos(maxSlope * kDegToRad);

  // Walls and ground too steep to walk take the part of the move that goes into them, so the body
  // slides along them instead of being forced through or up them.
  if (const float speed = std::hypot(move.x, move.z); speed > 1e-4f) {
    const Vec3 ahead{move.x / speed, 0, move.z / speed};
    for (float h : {stepHeight + 0.05f, stepHeight + 0.9f}) {
      RaycastHit wall;
      if (!physics.raycast(feet + Vec3::up() * h, ahead, radius + speed * dt + 0.05f, wall, mask)) continue;
      if (wall.normal.y >= walkable) continue;
      Vec3 n{wall.normal.x, 0, wall.normal.z};
      if (n.lengthSquared() < 1e-6f) continue;
      n = n.normalized();
      if (const float into = dot(move, n); into < 0) move -= n * into;
    }
  }

  RaycastHit hit;
  const bool found = airborneLock_ <= 0 && physics.raycast(feet + Vec3::up() * stepHeight, -Vec3::up(),
                                                           stepHeight + groundCheckDistance, hit, mask);
  grounded_ = found && hit.normal.y >= walkable;

  Vec3 velocity = body->velocity;
  if (grounded_) {
    // Along the ground plane, so walking down a slope does not launch the body off it, and the
    // feet are brought to the ground within this step. Moving by velocity, never by teleport,
    // leaves walls to the contact solver.
    velocity = move - hit.normal * dot(move, hit.normal);
    if (dt > 0) velocity.y += (hit.point.y - feet.y) / dt;
    if (jumpRequested_) {
      velocity.y = jumpSpeed;
      grounded_ = false;
      airborneLock_ = kTakeOffLock;
    }
  } else {
    velocity.x = move.x;
    velocity.z = move.z;
  }
  jumpRequested_ = false;
  body->velocity = velocity;
  body->angularVelocity = Vec3::zero();
  // The body's clips follow its gait: standing, walking, running, in the air.
  if (auto* animator = object().getComponent<Animator>()) animator->setMotion(std::hypot(velocity.x, velocity.z), grounded_);

  if (move.lengthSquared() > 1e-4f) {
    const Quat want = Quat::lookRotation(Vec3{move.x, 0, move.z}.normalized());
    const Quat now = transform().rotation();
    const float angle = angleBetween(now, want);
    const float step = turnSpeed * dt;
    // Facing the way already faced is left alone: writing the pose would teleport the body.
    if (angle > 0.5f) transform().setRotation(angle <= step ? want : slerp(now, want, step / angle));
  }
}

Vec3 CharacterCamera::desired(SceneObject& t) const {
  Vec3 back = t.transform().forward();
  back.y = 0;
  back = back.lengthSquared() > 1e-6f ? back.normalized() : Vec3::forward();
  return t.transform().position() + orbit_.offset(-back, distance, height);
}

void CharacterCamera::snap() {
  SceneObject& t = *target;
  transform().setPosition(desired(t));
  transform().lookAt(t.transform().position() + Vec3::up() * lookHeight);
}

void CharacterCamera::onEnable() {
  orbit_.reset();
  if (target) snap();
}

void CharacterCamera::lateUpdate() {
  SceneObject& t = *target;
  const float dt = time().deltaTime;
  orbit_.update(world(), dt);
  const float blend = followSpeed <= 0 ? 1.0f : 1.0f - std::exp(-followSpeed * dt);
  transform().setPosition(lerp(transform().position(), desired(t), blend));
  transform().lookAt(t.transform().position() + Vec3::up() * lookHeight);
}

MF_DESCRIBE(ThirdPersonCharacter) {
  t.field("camera", &ThirdPersonCharacter::camera)
      .field("moveSpeed", &ThirdPersonCharacter::moveSpeed)
      .field("moveSpeedMultiplier", &ThirdPersonCharacter::moveSpeedMultiplier)
      .field("turnSpeed", &ThirdPersonCharacter::turnSpeed)
      .field("jumpSpeed", &ThirdPersonCharacter::jumpSpeed)
      .field("stepHeight", &ThirdPersonCharacter::stepHeight)
      .field("groundCheckDistance", &ThirdPersonCharacter::groundCheckDistance)
      .field("maxSlope", &ThirdPersonCharacter::maxSlope)
      .field("radius", &ThirdPersonCharacter::radius);
  t.method("jump", &ThirdPersonCharacter::jump);
}

MF_DESCRIBE(CharacterCamera) {
  t.field("target", &CharacterCamera::target)
      .field("distance", &CharacterCamera::distance)
      .field("height", &CharacterCamera::height)
      .field("lookHeight", &CharacterCamera::lookHeight)
      .field("followSpeed", &CharacterCamera::followSpeed);
  t.method("snap", &CharacterCamera::snap);
}

void character::install(World&) {
  (void)ThirdPersonCharacter::staticType();
  (void)CharacterCamera::staticType();
}

}  // namespace mf
