/*
 * Recycles copies of projectile and effect templates, moves the projectiles in flight and caches
 * tag searches for one scene. A copy leaves through acquire(), a projectile joins the flying list
 * through fly(), step() advances it, and release() puts it back; effects with a lifetime come back
 * through expire() instead. The pool maps are keyed by handle index, which a later object can take
 * over, so the full handle is compared before a pool is trusted.
 */
#include "engine/kits/launcher/launcher_scene.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/launcher/projectile.h"

namespace mf {

// Made on first need, and made again if the pool object has since been destroyed.
SceneObject& LauncherScene::root() {
  if (SceneObject* r = root_.get()) return *r;
  SceneObject& r = scene_.createObject("LauncherPool");
  root_ = Ref<SceneObject>(r);
  return r;
}

SceneObject& LauncherScene::acquire(SceneObject& original, const Vec3& position, const Quat& rotation, float lifetime) {
  Pool& pool = pools_[original.handle().index];
  if (pool.original != original.handle()) pool = Pool{original.handle(), {}, 0};  // a new object in an old slot
  SceneObject* copy = nullptr;
  while (!copy && !pool.free.empty()) {
    copy = pool.free.back().get();  // a copy destroyed by someone else reads as empty
    pool.free.pop_back();
  }
  if (copy) {
    copy->transform().setPositionAndRotation(position, rotation);
    copy->setActive(true);
  } else {
    copy = &scene_.instantiate(original, position, rotation, &root());
    poolOf_[copy->handle().index] = original.handle();
    ++pool.made;
    copy->setActive(true);
  }
  if (lifetime > 0) timed_.push_back({scene_.world().time().time + lifetime, Ref<SceneObject>(*copy)});
  return *copy;
}

void LauncherScene::release(SceneObject& copy) {
  // Inactive means already free. Without this check a second release would list the copy twice,
  // and two shots could be given the same object.
  if (!copy.activeSelf()) return;
  copy.setActive(false);
  auto it = poolOf_.find(copy.handle().index);
  // An object that came from no pool is only deactivated.
  if (it == poolOf_.end()) return;
  auto pool = pools_.find(it->second.index);
  if (pool == pools_.end() || pool->second.original != it->second) return;
  pool->second.free.push_back(Ref<SceneObject>(copy));
}

std::size_t LauncherScene::copies(const SceneObject& original) const {
  auto it = pools_.find(original.handle().index);
  return it == pools_.end() || it->second.original != original.handle() ? 0 : it->second.made;
}

void LauncherScene::fly(Projectile& p) { flying_.push_back(Ref<Projectile>(p)); }

void LauncherScene::step(float dt) {
  // Impacts may launch more (a cluster charge, a sentry's reply): they fly from the next step.
  stepping_.swap(flying_);
  flying_.clear();
  for (const Ref<Projectile>& r : stepping_) {
    Projectile* p = r.get();
    // A projectile can be destroyed or spent between steps, for instance by a collision during the
    // physics step, and is dropped from the list here.
    if (!p || !p->inFlight()) continue;
    scene_.dispatch(*p, "step", [&] { p->step(dt); });
    if (p->inFlight()) flying_.push_back(r);
  }
  // Shots launched during the step went into the emptied list ahead of the survivors.
  stepping_.clear();
}

// Entries not yet due slide to the front in order: with due times 1, 5, 2, 7 and now at 3, the
// list becomes 5, 7.
void LauncherScene::expire(double now) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < timed_.size(); ++i) {
    if (timed_[i].due <= now) {
      if (SceneObject* o = timed_[i].copy.get()) release(*o);
    } else {
      timed_[kept++] = timed_[i];
    }
  }
  timed_.resize(kept);
}

void LauncherScene::gather(const std::string& tag, Tagged& into) {
  into.objects.clear();
  struct Walk {
    const std::string& tag;
    std::vector<Ref<SceneObject>>& out;
    void operator()(const std::vector<Transform*>& list) {
      for (Transform* t : list) {
        SceneObject& o = t->object();
        // Skipping here also skips the children, so nothing below an inactive object is listed.
        if (!o.activeInHierarchy() || o.isDestroyed()) continue;
        if (o.compareTag(tag)) out.push_back(Ref<SceneObject>(o));
        (*this)(t->children());
      }
    }
  };
  Walk{tag, into.objects}(scene_.rootTransforms());
}

// The span points into the cache and holds until this tag is gathered again. Objects made later in
// the frame are missing from it, and a listed one may be destroyed meanwhile, so test each Ref.
std::span<const Ref<SceneObject>> LauncherScene::tagged(const std::string& tag) {
  Tagged& t = tags_[tag];
  const std::uint64_t frame = scene_.world().time().frameCount;
  if (t.frame != frame) {
    gather(tag, t);
    t.frame = frame;
  }
  return t.objects;
}

}  // namespace mf
