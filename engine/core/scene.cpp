/*
 * Runs a scene's objects through their life: creation, activation, frame callbacks, delayed calls,
 * routines and destruction. Switching an object goes through applyActivity to refreshComponent,
 * which runs awake, onEnable and onDisable and queues a behaviour for runStarts; only after start
 * does it join the phase lists that runPhase walks. Destroying marks and queues at once, while
 * endOfFrame runs the last callbacks and frees the memory. Work kept for later is mostly held as
 * handles or as slot and generation pairs, so whatever has died in between is recognised and
 * dropped. Callbacks can re-enter nearly all of this, which explains the swapped-out batches and
 * index loops.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <iterator>

#include "engine/core/behaviour.h"
#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf {

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Scene::~Scene() {
  // Without callbacks: an unloaded scene has no objects left, and a scene that was never live
  // never ran any.
  freeAllTrees();
  // A finished routine has already cleared its slot, so only frames still suspended at a wait are
  // destroyed here.
  for (auto& slot : routines_)
    if (slot.inUse && slot.frame) slot.frame.destroy();
  services_.clear();
}

// Delayed calls and timed waits are both queued against this clock, so their due times are
// comparable with it.
double Scene::now() const { return world_->time().time; }

void Scene::activate() {
  if (live_) return;
  // Set before the walk, because refreshComponent returns at once while the scene is not live.
  live_ = true;
  // Hierarchy order: each object's components, then its children.
  std::vector<SceneObject*> order;
  auto collect = [&](auto& self, SceneObject& o) -> void {
    order.push_back(&o);
    for (Transform* c : o.transform_.children_) self(self, c->object());
  };
  for (Transform* t : roots_) collect(collect, t->object());
  // Handles rather than pointers: a callback may cause a later object to go away, and its handle
  // then resolves to null. Objects created by a callback are not in this list, but addComponent
  // refreshes their components itself now that the scene is live.
  std::vector<Handle> handles;
  for (SceneObject* o : order) handles.push_back(o->handle_);
  for (Handle h : handles) {
    auto* o = static_cast<SceneObject*>(detail::HandleTable::resolve(h));
    if (!o || !o->activeInHierarchy_) continue;
    // Indexed, with the size read again each time, since awake may add a component to this same
    // object. The loop then reaches the new one too, and refreshing it a second time changes
    // nothing.
    for (std::size_t i = 0; i < o->components_.size(); ++i) refreshComponent(*o->components_[i]);
  }
}

void Scene::unload() {
  // Walks a copy of the roots, because the callbacks may add, remove or reparent root objects.
  for (Transform* t : std::vector<Transform*>(roots_)) {
    SceneObject& o = t->object();
    markDestroyed(o);
    finalizeObject(o, live_);
  }
  // Pools drop their destroyed members before the memory behind them is freed, in the same order
  // as endOfFrame. The destroy queues below hold raw pointers into the freed trees, so they must
  // be emptied before anyone reads them again.
  compactPools();
  freeAllTrees();
  destroyQueue_.clear();
  destroyComponentQueue_.clear();
  calls_.clear();
  waits_.clear();
  live_ = false;
}

// ---- objects ----

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  SceneObject* o = objects_.create(*this, std::move(name));
  o->handle_ = detail::HandleTable::allocate(o);
  ++objectCount_;
  if (parent) {
    o->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o->transform_);
    o->transform_.dirty_ = true;
  } else {
    roots_.push_back(&o->transform_);
  }
  // Computed directly instead of through applyActivity: a new object has no components yet, so
  // there is nobody to call back.
  bool parentActive = !parent || parent->activeInHierarchy_;
  o->activeInHierarchy_ = parentActive && o->activeSelf_;
  return *o;
}

// Pools are made on first use and indexed by type: with 3 entries, a type of index 7 grows the
// table to 8 and leaves the gaps null. Growing moves only the owning pointers, so the pool
// addresses kept in phasePools_ and poolsToCompact_ stay valid.
ComponentPool& Scene::poolFor(const TypeInfo& type) {
  if (pools_.size() <= type.index) pools_.resize(type.index + 1);
  auto& p = pools_[type.index];
  if (!p) p = type.makePool(*this);
  return *p;
}

Component& Scene::addComponent(SceneObject& object, const TypeInfo& type) {
  MF_CHECK(type.makePool, "abstract component types cannot be added");
  Component* c = poolFor(type).create();
  c->object_ = &object;
  c->handle_ = detail::HandleTable::allocate(c);
  object.components_.push_back(c);
  // In a live scene with an active object, awake and onEnable run before this returns, so a caller
  // that sets fields on the result does so after them. In a scene being built they wait for
  // activate().
  if (live_) refreshComponent(*c);
  return *c;
}

void Scene::reparent(SceneObject& object, SceneObject* parent, bool worldPositionStays) {
  Transform& t = object.transform_;
  Transform* newParent = parent ? &parent->transform_ : nullptr;
  if (t.parent_ == newParent) return;
  if (newParent && newParent->isChildOf(t)) return;  // would make a cycle
  // The world pose must be read while the old parent is still attached, since it is derived
  // through that parent.
  Vec3 pos = t.position();
  Quat rot = t.rotation();
  Vec3 lossy = t.lossyScale();
  if (t.parent_) {
    t.detach();
  } else {
    eraseRoot(t);
  }
  if (newParent) {
    t.parent_ = newParent;
    newParent->children_.push_back(&t);
  } else {
    roots_.push_back(&t);
  }
  t.markDirty();
  if (worldPositionStays) {
    t.setPosition(pos);
    t.setRotation(rot);
    if (newParent) {
      Vec3 ps = newParent->lossyScale();
      // Turns a world scale into a local one per axis: 6 under a parent scaled by 2 gives 3. A
      // parent axis of practically zero gives 0 instead of an infinite value.
      auto d = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
      t.setLocalScale({d(lossy.x, ps.x), d(lossy.y, ps.y), d(lossy.z, ps.z)});
    } else {
      t.setLocalScale(lossy);
    }
  }
  // The new parent may be active where the old one was not, or the reverse, so callbacks can run
  // from here.
  applyActivity(object);
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->object());
  return out;
}

namespace {
// Depth-first, parent before children. An inactive or destroyed object hides its whole subtree,
// and fn returning true ends the entire walk.
template <typename Fn>
bool walkActive(const std::vector<Transform*>& list, Fn& fn) {
  for (Transform* t : list) {
    SceneObject& o = t->object();
    if (!o.activeInHierarchy() || o.isDestroyed()) continue;
    if (fn(o)) return true;
    if (walkActive(t->children(), fn)) return true;
  }
  return false;
}
}  // namespace

SceneObject* Scene::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  // The comma expression records the match and yields true, which stops the walk at the first hit.
  auto fn = [&](SceneObject& o) { return o.compareTag(tag) ? (found = &o, true) : false; };
  walkActive(roots_, fn);
  return found;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  auto fn = [&](SceneObject& o) {
    if (o.compareTag(tag)) out.push_back(&o);
    return false;
  };
  walkActive(roots_, fn);
  return out;
}

SceneObject* Scene::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    SceneObject* o = findByPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  SceneObject* found = nullptr;
  auto fn = [&](SceneObject& o) { return o.name() == nameOrPath ? (found = &o, true) : false; };
  walkActive(roots_, fn);
  return found;
}

// "/Canvas/Panel" loses its leading slash, then "Canvas" is matched against the roots and "Panel"
// is looked up below the match. When several roots share the name, the next one is tried if the
// rest of the path is not found. Without a slash, the whole text is the root's name.
SceneObject* Scene::findByPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* t : roots_) {
    if (t->object().name() != first || t->object().isDestroyed()) continue;
    if (slash == std::string_view::npos) return &t->object();
    if (Transform* found = t->find(path.substr(slash + 1))) return &found->object();
  }
  return nullptr;
}

// ---- activity and lifecycle ----

void Scene::collectActivity(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed) {
  // Flags for the whole subtree are settled here before applyActivity runs a callback, so
  // callbacks see the final state. When a parent is switched off, a child that was active goes
  // from true to false and is listed; a child already off by its own activeSelf_ stays false and
  // is not.
  bool active = parentActive && o.activeSelf_ && !o.destroyed_;
  if (active != o.activeInHierarchy_) {
    o.activeInHierarchy_ = active;
    changed.push_back(&o);
  }
  for (Transform* c : o.transform_.children_) collectActivity(c->object(), active, changed);
}

void Scene::applyActivity(SceneObject& root) {
  Transform* parent = root.transform_.parent_;
  bool parentActive = !parent || parent->object().activeInHierarchy_;
  // The outermost switch uses list 0. If one of its callbacks switches another object, that call
  // runs at depth 1 with list 1, so the clear() below cannot empty the list the outer loop is
  // still reading.
  if (activityDepth_ == activityLists_.size()) activityLists_.emplace_back();
  std::vector<SceneObject*>& changed = activityLists_[activityDepth_];
  changed.clear();
  collectActivity(root, parentActive, changed);
  if (!live_) return;  // a scene being built runs no callbacks; activate() will
  // A guard object, so the depth is restored even when an exception leaves the loop.
  struct Nested {
    std::size_t& depth;
    explicit Nested(std::size_t& d) : depth(d) { ++depth; }
    ~Nested() { --depth; }
  } nested(activityDepth_);
  for (SceneObject* o : changed) {
    if (o->destroyed_) continue;
    // Routines end before onDisable runs. This is tied to the object going inactive;
    // refreshComponent stops none by itself.
    if (!o->activeInHierarchy_) stopRoutinesOf(*o);
    for (std::size_t i = 0; i < o->components_.size(); ++i) refreshComponent(*o->components_[i]);
  }
}

// Brings one component in line with its flags and its object's activity. Calling it again without
// a change does nothing, so callers may refresh freely. The first time the object is active awake
// runs, even if the component itself is disabled.
void Scene::refreshComponent(Component& c) {
  if (!live_ || c.destroyed_) return;
  SceneObject& o = *c.object_;
  if (o.activeInHierarchy_ && !c.awoken_) {
    c.awoken_ = true;
    dispatch(c, "awake", [&] { c.awake(); });
  }
  // Evaluated after awake, which may have disabled or destroyed the component or switched its
  // object off.
  bool want = c.enabled_ && o.activeInHierarchy_ && !c.destroyed_;
  if (want == c.live_) return;
  // Stored before the callback, so that a nested refresh from inside onEnable or onDisable
  // compares against the new state and does not repeat the call.
  c.live_ = want;
  if (want) {
    dispatch(c, "onEnable", [&] { c.onEnable(); });
    if (c.type().isA(Behaviour::staticType())) {
      auto& b = static_cast<Behaviour&>(c);
      // The queued flag keeps a behaviour that is disabled and enabled again before its start from
      // being queued twice.
      if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStart_.push_back(b.handle());
      }
    }
  } else {
    dispatch(c, "onDisable", [&] { c.onDisable(); });
  }
}

void Scene::runStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Handle> batch;
    // start() may enable further behaviours, which append to pendingStart_. Taking the batch out
    // first keeps this iteration valid, and the outer loop then starts the newcomers in the same
    // step.
    batch.swap(pendingStart_);
    for (Handle h : batch) {
      auto* c = static_cast<Component*>(detail::HandleTable::resolve(h));
      if (!c || c->destroyed_) continue;
      auto& b = static_cast<Behaviour&>(*c);
      b.startQueued_ = false;
      if (b.started_ || !b.live_) continue;  // queued again when it is next enabled
      b.started_ = true;
      dispatch(b, "start", [&] { b.start(); });
      // Joining the pool's phases only after start() guarantees that no update callback comes
      // before it.
      if (!b.destroyed_) enlist(b);
    }
  }
}

void Scene::enlist(Behaviour& b) {
  if (b.enlisted_) return;
  b.enlisted_ = true;
  ComponentPool& pool = poolFor(b.type());
  // The result is a bit mask of phases: 0b101 puts the pool on the lists of phases 0 and 2. A pool
  // is listed once per phase however many behaviours it holds, and pools run in the order they
  // first joined.
  unsigned phases = pool.enlist(b);
  for (unsigned p = 0; p < static_cast<unsigned>(Phase::kCount); ++p) {
    if (!(phases & (1u << p))) continue;
    auto& list = phasePools_[p];
    if (std::find(list.begin(), list.end(), &pool) == list.end()) list.push_back(&pool);
  }
}

void Scene::runPhase(Phase phase) {
  // The pool list itself is stable during the step: pools join it only in runStarts.
  auto& list = phasePools_[static_cast<std::size_t>(phase)];
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->run(phase);
}

void Scene::reportMissing(const Component& c, std::string_view step, const MissingReference& e) {
  log::warning("missing reference in " + c.type().name + "." + std::string(step) + " on " + c.object().path() + ": " +
            e.what());
}

void Scene::reportMissing(std::string_view who, const MissingReference& e) {
  log::warning("missing reference in " + std::string(who) + ": " + e.what());
}

// ---- destroy ----

void Scene::markDestroyed(SceneObject& o) {
  // A marked object had its subtree marked at that time, so the recursion can stop here.
  if (o.destroyed_) return;
  o.destroyed_ = true;
  for (Component* c : o.components_) {
    c->destroyed_ = true;
    noteDestroyed(*c);
  }
  for (Transform* t : o.transform_.children_) markDestroyed(t->object());
}

void Scene::destroy(SceneObject& object) {
  if (object.destroyed_) return;
  // The object leaves the per-frame lists now; its onDisable and onDestroy run at the end of the frame.
  markDestroyed(object);
  // Only the top object is queued; finalizeObject reaches the children from it.
  destroyQueue_.push_back(&object);
}

void Scene::destroy(SceneObject& object, float delay) {
  if (delay <= 0) return destroy(object);
  // A null method tells runDelayedCalls to destroy the target. The handle lets the entry lapse if
  // the object is gone by then.
  calls_.push(now() + delay, DelayedCall{object.handle(), nullptr});
}

void Scene::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  noteDestroyed(component);
  destroyComponentQueue_.push_back(&component);
}

void Scene::noteDestroyed(const Component& c) {
  ++destroyedComponents_;
  ComponentPool& pool = *pools_[c.type().index];
  // The flag keeps a pool on the compaction list once, however many of its members die in the
  // frame; compactPools clears it.
  if (pool.hasDestroyed) return;
  pool.hasDestroyed = true;
  poolsToCompact_.push_back(&pool);
}

void Scene::addWatcher(ObjectWatcher& w) {
  if (std::find(watchers_.begin(), watchers_.end(), &w) == watchers_.end()) watchers_.push_back(&w);
}

void Scene::removeWatcher(ObjectWatcher& w) { watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), &w), watchers_.end()); }

void Scene::compactPools() {
  for (ComponentPool* p : poolsToCompact_) {
    p->compact();
    p->hasDestroyed = false;
  }
  poolsToCompact_.clear();
}

void Scene::finalizeComponent(Component& c, bool callbacks) {
  // A component destroyed on its own and then with its object comes through here twice.
  if (c.finalized_) return;
  c.finalized_ = true;
  // onDisable runs only for a component that is currently live, and onDestroy only for one that
  // was awoken, so a component whose object was never active gets neither. Routines are stopped in
  // either case, after the callbacks.
  if (callbacks && c.live_) {
    c.live_ = false;
    dispatch(c, "onDisable", [&] { c.onDisable(); });
  }
  c.live_ = false;
  if (callbacks && c.awoken_) dispatch(c, "onDestroy", [&] { c.onDestroy(); });
  if (c.type().isA(Behaviour::staticType())) stopAllRoutines(static_cast<Behaviour&>(c));
}

void Scene::finalizeObject(SceneObject& o, bool callbacks) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) finalizeComponent(*o.components_[i], callbacks);
  // Cleared after the object's own components were finalized, so their callbacks still see it as
  // it was. Children follow their parent.
  o.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < o.transform_.children_.size(); ++i)
    finalizeObject(o.transform_.children_[i]->object(), callbacks);
}

void Scene::eraseRoot(Transform& t) {
  // From the back: what goes first is usually what came last (spent shots, a scene torn down).
  auto it = std::find(roots_.rbegin(), roots_.rend(), &t);
  MF_CHECK(it != roots_.rend(), "an object without a parent is one of the scene's roots");
  // Converts the reverse iterator to the forward one for the same element: a reverse iterator's
  // base() lies one past it, hence the step. The order of the remaining roots is kept.
  roots_.erase(std::next(it).base());
}

void Scene::freeAllTrees() {
  // Last root first, so that each one leaves from the end of the list.
  while (!roots_.empty()) freeObjectTree(roots_.back()->object());
}

// Frees children before the object itself. Each call first unlinks its object from the parent or
// the root list, which is what makes the child loop below and the loop in freeAllTrees come to an
// end.
void Scene::freeObjectTree(SceneObject& o) {
  Transform& t = o.transform_;
  if (t.parent_) {
    t.detach();
  } else {
    eraseRoot(t);
  }
  while (!t.children_.empty()) freeObjectTree(t.children_.back()->object());
  for (Component* c : o.components_) {
    // The handle is released before the memory, so no handle ever resolves to a freed component.
    detail::HandleTable::release(c->handle_);
    pools_[c->type().index]->free(c);
  }
  o.components_.clear();
  detail::HandleTable::release(o.handle_);
  objects_.free(&o);
  --objectCount_;
}

void Scene::endOfFrame() {
  // Callbacks first (they may destroy more), then drop from the lists, then free memory.
  std::vector<SceneObject*> objects;
  std::vector<Component*> components;
  // onDisable and onDestroy may destroy more, which lands in the emptied queues and is taken in
  // the next round. The memory of everything collected is kept until no callback is left to run.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (SceneObject* o : batch) finalizeObject(*o, live_);
    objects.insert(objects.end(), batch.begin(), batch.end());
    auto cbatch = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (Component* c : cbatch) finalizeComponent(*c, live_);
    components.insert(components.end(), cbatch.begin(), cbatch.end());
  }
  compactPools();
  for (Component* c : components) {
    if (c->object_->destroyed_) continue;  // freed with its object below
    auto& list = c->object_->components_;
    auto it = std::find(list.begin(), list.end(), c);
    MF_CHECK(it != list.end(), "a destroyed component is on its object's list until it is freed");
    list.erase(it);
    detail::HandleTable::release(c->handle_);
    pools_[c->type().index]->free(c);
  }
  // Free only the top of each destroyed subtree; a child destroyed along with its parent goes
  // with the parent.
  std::vector<Handle> tops;
  // Nothing may be freed during this loop, because it reads the parents' flags and a parent can be
  // in the same list. If a child and then its parent were destroyed this frame, both are here but
  // only the parent becomes a top.
  for (SceneObject* o : objects) {
    Transform* p = o->transform_.parent_;
    if (!p || !p->object().destroyed_) tops.push_back(o->handle_);
  }
  for (Handle h : tops)
    if (auto* o = static_cast<SceneObject*>(detail::HandleTable::resolve(h))) freeObjectTree(*o);
}

// ---- instantiate ----

void Scene::copyTree(const SceneObject& from, SceneObject* parent, HandleRemap& remap,
                     std::vector<std::pair<const Component*, Component*>>& copies, SceneObject*& rootOut) {
  SceneObject& to = createObject(from.name_, parent);
  // A null rootOut marks the outermost call. With the copy's root inactive, addComponent's refresh
  // in a live scene finds an inactive object and runs no callback.
  if (!rootOut) {
    rootOut = &to;
    to.activeSelf_ = false;  // no callbacks until the whole copy exists
    to.activeInHierarchy_ = false;
  } else {
    to.activeSelf_ = from.activeSelf_;
    to.activeInHierarchy_ = false;
  }
  to.tag_ = from.tag_;
  to.layer_ = from.layer_;
  to.static_ = from.static_;
  to.transform_.localPosition_ = from.transform_.localPosition_;
  to.transform_.localRotation_ = from.transform_.localRotation_;
  to.transform_.localScale_ = from.transform_.localScale_;
  to.transform_.dirty_ = true;
  remap.add(from.handle_, to.handle_);
  for (const Component* c : from.components_) {
    if (c->destroyed_) continue;
    Component& copy = addComponent(to, c->type());
    // What a scene file can set is what a copy gets: the reflected fields, nothing else.
    copy.enabled_ = c->enabled_;
    for (const FieldInfo* f : c->type().allFields()) f->codec->copy(f->address(copy), f->address(*c));
    // Records original to copy, so that instantiateAt can redirect references once the table is
    // complete.
    remap.add(c->handle_, copy.handle_);
    copies.emplace_back(c, &copy);
  }
  for (const Transform* child : from.transform_.children_)
    if (!child->object().destroyed_) copyTree(child->object(), &to, remap, copies, rootOut);
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
  return instantiateAt(original, parent, nullptr, nullptr);
}

SceneObject& Scene::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
  return instantiateAt(original, parent, &position, &rotation);
}

SceneObject& Scene::instantiateAt(const SceneObject& original, SceneObject* parent, const Vec3* position,
                                  const Quat* rotation) {
  HandleRemap remap;
  std::vector<std::pair<const Component*, Component*>> copies;
  SceneObject* root = nullptr;
  copyTree(original, parent, remap, copies, root);
  // A second pass, because a field may refer to an object that was copied later than the component
  // holding it.
  for (auto& [from, to] : copies)
    for (const FieldInfo* f : to->type().allFields()) f->codec->remap(f->address(*to), remap);
  // The pose is set before applyActivity, so awake and onEnable already see the copy in its place.
  // Both have run by the time this returns if the scene is live and the copy is active.
  if (position) root->transform_.setPosition(*position);
  if (rotation) root->transform_.setRotation(*rotation);
  root->activeSelf_ = original.activeSelf_;
  applyActivity(*root);
  return *root;
}

// ---- delayed calls ----

void Scene::invoke(Behaviour& b, std::string_view method, float delay) {
  // The name is resolved when the call is scheduled, so an unknown method is reported right away
  // and never queued.
  const MethodInfo* m = b.type().findMethod(method);
  if (!m) {
    log::warning("invoke: " + b.type().name + " has no method " + std::string(method));
    return;
  }
  invoke(b, *m, delay);
}

void Scene::invoke(Behaviour& b, const MethodInfo& method, float delay) {
  // A negative delay counts as zero. Even then the call is queued and does not run inside invoke.
  calls_.push(now() + std::max(0.0f, delay), DelayedCall{b.handle(), &method});
}

void Scene::cancelInvoke(Behaviour& b, std::string_view method) {
  Handle h = b.handle();
  // Entries with a null method are delayed destroys and are left alone.
  calls_.removeIf([&](const DelayedCall& c) { return c.target == h && c.method && c.method->name == method; });
}

void Scene::cancelInvoke(Behaviour& b) {
  Handle h = b.handle();
  calls_.removeIf([&](const DelayedCall& c) { return c.target == h && c.method; });
}

bool Scene::isInvoking(const Behaviour& b, std::string_view method) const {
  bool found = false;
  Handle h = b.handle();
  calls_.forEach([&](const DelayedCall& c) {
    if (c.target == h && c.method && c.method->name == method) found = true;
  });
  return found;
}

void Scene::runDelayedCalls() {
  if (world_->time().timeScale == 0.0f) return;
  const double t = now();
  // Calls scheduled while draining wait for the next frame, even with a 0 s delay.
  const std::uint64_t mark = calls_.mark();
  DelayedCall call;
  std::string error;
  while (calls_.popDue(t, mark, call)) {
    void* target = detail::HandleTable::resolve(call.target);
    if (!target) continue;  // destroyed: the call is dropped
    // Must be tested before the cast below: for a null method the target is an object, not a
    // component.
    if (!call.method) {
      destroy(*static_cast<SceneObject*>(target));
      continue;
    }
    auto& c = *static_cast<Component*>(target);
    // A destroyed component's handle still resolves until endOfFrame frees it, so the flag has to
    // be checked as well.
    if (c.destroyed_) continue;
    dispatch(c, call.method->name, [&] { call.method->invoker->call(c, {}, error); });
    if (!error.empty()) {
      log::warning("invoke " + c.type().name + "." + call.method->name + ": " + error);
      error.clear();
    }
  }
}

// ---- routines ----

RoutineId Scene::startRoutine(Behaviour& b, Routine routine) {
  // From here the scene owns the frame, and each way out must store or destroy it.
  Routine::Handle frame = routine.release();
  if (!frame) return {};
  if (!b.object().activeInHierarchy() || b.destroyed_) {
    log::warning("routine not started: " + b.object().path() + " is inactive");
    frame.destroy();
    return {};
  }
  std::uint32_t slot;
  if (!freeRoutineSlots_.empty()) {
    slot = freeRoutineSlots_.back();
    freeRoutineSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(routines_.size());
    routines_.emplace_back();
  }
  RoutineSlot& s = routines_[slot];
  s.frame = frame;
  s.owner = b.handle();
  s.inUse = true;
  s.running = false;
  s.stopRequested = false;
  s.nextOfOwner = b.firstRoutine_;
  // Puts the routine at the head of its owner's list. Links hold slot + 1 so that 0 can mean the
  // end: slot 0 is stored as 1.
  b.firstRoutine_ = slot + 1;
  frame.promise().scene = this;
  frame.promise().slot = slot;
  ++liveRoutines_;
  // Taken before resume(), which may run the routine to its end and raise the generation, or grow
  // the vector and leave s dangling. An id returned for a finished routine therefore matches
  // nothing.
  RoutineId id{slot, s.generation};
  resume(slot);
  return id;
}

void Scene::resume(std::uint32_t slot) {
  Routine::Handle frame = routines_[slot].frame;
  // While this is set, a stop only leaves a request, because destroying a coroutine that is not
  // suspended is undefined. The request is honoured below, once control is back.
  routines_[slot].running = true;
  frame.resume();
  RoutineSlot& s = routines_[slot];  // the vector may have grown meanwhile
  s.running = false;
  if (s.stopRequested || frame.done()) finishRoutine(slot);
}

void Scene::finishRoutine(std::uint32_t slot) {
  RoutineSlot& s = routines_[slot];
  Routine::Handle frame = s.frame;
  // The error lives in the promise and must be taken out before the frame is destroyed. A routine
  // stopped at a wait is not done and has none.
  std::exception_ptr error = frame.done() ? frame.promise().error : nullptr;
  // Unlink from the owner's list.
  if (auto* owner = static_cast<Component*>(detail::HandleTable::resolve(s.owner))) {
    auto& b = static_cast<Behaviour&>(*owner);
    // link points at the field that holds the current entry, so the head needs no special case.
    // With slots 2 and 0 listed as 3, 1, 0, finishing slot 0 skips 3, finds 1 in
    // routines_[2].nextOfOwner and overwrites it with 0.
    std::uint32_t* link = &b.firstRoutine_;
    while (*link && *link != slot + 1) link = &routines_[*link - 1].nextOfOwner;
    if (*link) *link = s.nextOfOwner;
  }
  Handle owner = s.owner;
  s.frame = {};
  s.inUse = false;
  s.stopRequested = false;
  s.nextOfOwner = 0;
  // The new generation makes remaining wakes and ids for this slot stale. Wrapping past 4294967295
  // gives 1, never 0, so a default RoutineId cannot match a routine.
  if (++s.generation == 0) s.generation = 1;
  freeRoutineSlots_.push_back(slot);
  --liveRoutines_;
  // Destroying the frame runs the destructors of its locals, which may start routines or reuse
  // this slot. The bookkeeping is therefore finished first, and s is not touched afterwards.
  frame.destroy();
  if (error) {
    // Only a MissingReference is logged here; an exception of another type goes on to the caller.
    try {
      std::rethrow_exception(error);
    } catch (const MissingReference& e) {
      auto* c = static_cast<Component*>(detail::HandleTable::resolve(owner));
      if (c)
        reportMissing(*c, "routine", e);
      else
        reportMissing("a routine", e);
    }
  }
}

void Scene::stopRoutine(Behaviour& b, RoutineId id) {
  if (id.slot >= routines_.size()) return;
  RoutineSlot& s = routines_[id.slot];
  // The id must name the routine now in the slot and belong to b; a stale or foreign id is
  // ignored.
  if (!s.inUse || s.generation != id.generation || s.owner != b.handle()) return;
  if (s.running)
    s.stopRequested = true;
  else
    finishRoutine(id.slot);
}

void Scene::stopAllRoutines(Behaviour& b) {
  std::uint32_t link = b.firstRoutine_;
  while (link) {
    std::uint32_t slot = link - 1;
    // Read before finishRoutine, which resets the link to 0.
    link = routines_[slot].nextOfOwner;
    if (routines_[slot].running)
      routines_[slot].stopRequested = true;
    else
      finishRoutine(slot);
  }
}

void Scene::stopRoutinesOf(SceneObject& o) {
  for (Component* c : o.components_)
    if (c->type().isA(Behaviour::staticType())) stopAllRoutines(static_cast<Behaviour&>(*c));
}

void Scene::waitSeconds(std::uint32_t slot, float seconds) {
  // The wake carries the generation, so stopping a routine needs no search of the queue;
  // runRoutines drops the stale entry.
  waits_.push(now() + std::max(0.0f, seconds), Wake{slot, routines_[slot].generation});
}

void Scene::waitNextFrame(std::uint32_t slot) { nextFrameIncoming_.push_back(Wake{slot, routines_[slot].generation}); }

void Scene::beginFrame() {
  // Frame waits made during one frame collect in the incoming list and become ready at the next
  // beginFrame, so a loop around nextFrame() advances once per frame.
  nextFrameReady_.swap(nextFrameIncoming_);
  nextFrameIncoming_.clear();
}

void Scene::runRoutines() {
  auto wake = [&](const Wake& w) {
    if (w.slot >= routines_.size()) return;
    RoutineSlot& s = routines_[w.slot];
    // Skips a wake whose routine has ended, even if the slot has since been given to another one.
    if (!s.inUse || s.generation != w.generation || s.running) return;
    resume(w.slot);
  };
  // With time stopped the timed waits stay queued, but routines waiting for the next frame still
  // run below.
  if (world_->time().timeScale != 0.0f) {
    const double t = now();
    // Waits added while draining stay for a later frame, so a routine looping on seconds(0) cannot
    // hold this loop.
    const std::uint64_t mark = waits_.mark();
    Wake w;
    while (waits_.popDue(t, mark, w)) wake(w);
  }
  std::vector<Wake> ready;
  ready.swap(nextFrameReady_);
  for (const Wake& w : ready) wake(w);
  ready.clear();
  if (nextFrameReady_.empty()) nextFrameReady_.swap(ready);  // keep the capacity
}

}  // namespace mf
