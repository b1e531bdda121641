/*
 * Looks up components through their TypeInfo, on one object or down its subtree, and delivers
 * messages by method name. Whatever touches the wider scene, such as activity, layer notices,
 * component creation and dispatch, is passed to scene_. Destroyed components can still be listed
 * in components_, so lookups and messages both test for them.
 */
#include "engine/core/scene_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/missing_reference.h"
#include "engine/core/scene.h"

namespace mf {

void SceneObject::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (watched()) scene_->notifyWatchers(*this);
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // applyActivity receives only the object, so the new flag must be stored before this call.
  scene_->applyActivity(*this);
}

std::string SceneObject::path() const {
  std::string out;
  // Names are prepended while climbing: "/SuccessPanel" first, then "/Canvas/SuccessPanel".
  for (const Transform* t = &transform_; t; t = t->parent()) out = "/" + t->object().name() + out;
  return out;
}

Component* SceneObject::getComponent(const TypeInfo& type) const {
  for (Component* c : components_)
    if (!c->isDestroyed() && c->type().isA(type)) return c;
  return nullptr;
}

Component& SceneObject::requireComponent(const TypeInfo& type) const {
  if (Component* c = getComponent(type)) return *c;
  throw MissingReference(path() + " has no " + type.name);
}

Component* SceneObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  // The recursion repeats this test, so an inactive child is skipped together with everything
  // below it.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* c = getComponent(type)) return c;
  for (Transform* child : transform_.children())
    if (Component* c = child->object().getComponentInChildren(type, includeInactive)) return c;
  return nullptr;
}

Component& SceneObject::addComponent(const TypeInfo& type) { return scene_->addComponent(*this, type); }

int SceneObject::sendMessage(std::string_view method, const Value& arg) {
  Value args[1] = {arg};
  // An empty Value means no argument and gives a span of length 0. The span points into args,
  // which lives until the call returns.
  return sendMessage(method, std::span<const Value>(args, std::holds_alternative<std::monostate>(arg) ? 0 : 1));
}

int SceneObject::sendMessage(std::string_view method, std::span<const Value> args) {
  if (!activeInHierarchy_) return 0;
  int ran = 0;
  // Index loop: a receiver may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->isDestroyed()) continue;
    const MethodInfo* m = c->type().findMethod(method);
    if (!m) continue;
    // Counted before the call, so a receiver that rejects the arguments still adds to the result.
    ++ran;
    std::string error;
    bool ok = true;
    scene_->dispatch(*c, method, [&] { ok = m->invoker->call(*c, args, error); });
    if (!ok) log::warning("message " + std::string(method) + " to " + path() + ": " + error);
  }
  return ran;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->object() : nullptr;
}

SceneObject& SceneObject::child(int index) const { return transform_.child(index).object(); }

}  // namespace mf
