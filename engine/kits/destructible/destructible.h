#pragma once
// Destructible: a building or prop that can be blown apart. It stays one static body and one model
// until something initialises it (the game does so for buildings near the player); then it is cut
// into box pieces from its model's parts, kept hidden. Damage past `health` breaks it: the model
// and its colliders go, the pieces become rigid bodies thrown out by the blast, settle and fall
// asleep, and `fadeAfter` seconds later they shrink away and leave the physics world. Damage
// before initialisation does nothing, so a far building never makes its pieces. The break is told
// to its object as the message "OnBroken", once, so that the game can count a building as a target
// without this kit knowing about missions.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace mf {

class World;

class Destructible : public Behaviour {
  MF_COMPONENT(Destructible, Behaviour)
public:
  int health = 500;             // damage it takes, once initialised, before it breaks
  float pieceSize = 2.0f;       // the edge a piece aims for; larger when maxPieces would be passed
  int maxPieces = 200;
  float pieceDensity = 40.0f;   // kg per cubic metre: rubble, not solid concrete
  float blastSpeed = 12.0f;     // m/s given to a piece at the blast's centre, falling off to 0 at blastRadius
  float blastRadius = 20.0f;
  float fadeAfter = 8.0f;       // seconds from the break until the pieces shrink away
  float fadeTime = 1.0f;

  // Cuts the pieces, once; later calls do nothing.
  void initialise();
  // Adds damage; breaks it, with the blast centred at `from`, once the damage reaches `health`.
  void takeDamage(int amount, const Vec3& from);
  // The projectiles' message: the blast comes from the attacker's side, at the building's foot.
  void ApplyDamage(int damage, Ref<SceneObject> attacker);
  void breakApart(const Vec3& centre);
  void fade();

  bool initialised() const { return initialised_; }
  bool broken() const { return broken_; }
  int damageTaken() const { return damage_; }
  const std::vector<Ref<SceneObject>>& pieces() const { return pieces_; }

  void update() override;

private:
  void cutPart(SceneObject& holder, SceneObject& part, float edge);
  void settle();
  SceneObject* holder() const;

  bool initialised_ = false;
  bool broken_ = false;
  bool fading_ = false;
  int damage_ = 0;
  float fadeLeft_ = 0.0f;
  std::vector<Ref<SceneObject>> pieces_;
  std::vector<Vec3> pieceSizes_;
  std::vector<float> stillFor_;  // seconds each piece has been all but still
};

namespace destructible {
// Registers Destructible by name for scene files.
void install(World& world);
// Counts the pieces that cutting `root`'s model into cubes of about `edge` would make.
int countPieces(SceneObject& root, float edge);
}  // namespace destructible

}  // namespace mf
