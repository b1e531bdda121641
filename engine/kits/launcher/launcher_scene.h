#pragma once
// LauncherScene: the launcher kit's state in one scene (scene.service<LauncherScene>()): the pools
// of copies made from each projectile and effect template, the projectiles in flight, and a
// once-per-frame list of the objects carrying the tags that launchers aim at.
//
// A pool per template: the first shots copy the template, and a copy whose flight or effect has
// ended goes back to its pool inactive, so a warm pool fires without making objects.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace mf {

class SceneObject;
class Projectile;

class LauncherScene : public SceneService {
public:
  explicit LauncherScene(Scene& scene) : scene_(scene) {}

  // A copy of `original` at the pose, active: a free one from its pool, or a new one. A positive
  // `lifetime` returns it to the pool by itself after that many seconds of game time.
  SceneObject& acquire(SceneObject& original, const Vec3& position, const Quat& rotation, float lifetime = 0);
  // Deactivates a copy and gives it back to its pool. A copy that is already free stays free.
  void release(SceneObject& copy);
  // Copies made of `original`, free or not.
  std::size_t copies(const SceneObject& original) const;

  // Projectiles in flight move once per physics step, in launch order.
  void fly(Projectile& p);
  void step(float dt);
  // Effects whose time is up go back to their pools.
  void expire(double now);
  std::size_t inFlight() const { return flying_.size(); }

  // The active objects tagged with any of `tags`, gathered at most once per frame per tag.
  std::span<const Ref<SceneObject>> tagged(const std::string& tag);

private:
  struct Pool {
    Handle original;
    std::vector<Ref<SceneObject>> free;
    std::size_t made = 0;
  };
  struct Timed {
    double due;
    Ref<SceneObject> copy;
  };
  struct Tagged {
    std::uint64_t frame = ~0ull;
    std::vector<Ref<SceneObject>> objects;
  };
  SceneObject& root();
  void gather(const std::string& tag, Tagged& into);

  Scene& scene_;
  Ref<SceneObject> root_;
  std::unordered_map<std::uint32_t, Pool> pools_;     // by the original's handle index
  std::unordered_map<std::uint32_t, Handle> poolOf_;  // copy's handle index -> original
  std::vector<Ref<Projectile>> flying_;
  std::vector<Ref<Projectile>> stepping_;  // the list walked during a step; launches join the next
  std::vector<Timed> timed_;
  std::unordered_map<std::string, Tagged> tags_;
};

}  // namespace mf
