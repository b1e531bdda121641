#pragma once
// SceneObject: a node of the scene graph. It owns its components; the scene owns it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"

namespace mf {

class Scene;
namespace detail {
template <typename T, std::size_t kChunk>
class Arena;
}

class SceneObject {
public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  bool isStatic() const { return static_; }
  void setStatic(bool s) { static_ = s; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }

  // While watched (a count: each watcher asks and stops once), the scene's watchers hear when the
  // object's world pose or layer changes.
  void watch(bool on) { on ? ++watchers_ : --watchers_; }
  bool watched() const { return watchers_ != 0; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Handle handle() const { return handle_; }
  // "/Canvas/SuccessPanel": the names from the root down.
  std::string path() const;

  const std::vector<Component*>& components() const { return components_; }
  Component* getComponent(const TypeInfo& type) const;
  template <typename T>
  T* getComponent() const {
    return static_cast<T*>(getComponent(T::staticType()));
  }
  // The component the scene promises on this object; without it, MissingReference names the
  // object and the type, which ends the current step like an empty reference.
  Component& requireComponent(const TypeInfo& type) const;
  template <typename T>
  T& requireComponent() const {
    return static_cast<T&>(requireComponent(T::staticType()));
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (!c->isDestroyed() && c->type().isA(T::staticType())) out.push_back(static_cast<T*>(c));
    return out;
  }
  // Searches this object, then its descendants in hierarchy order.
  Component* getComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(getComponentInChildren(T::staticType(), includeInactive));
  }
  template <typename T>
  T& addComponent();
  Component& addComponent(const TypeInfo& type);

  // Calls `method` on every behaviour of this object that registered it. Returns how many ran.
  int sendMessage(std::string_view method, const Value& arg = {});
  // The same with several arguments, for messages such as ApplyDamage(damage, attacker).
  int sendMessage(std::string_view method, std::span<const Value> args);

  // Finds a child by name (or a path of names separated by '/').
  SceneObject* findChild(std::string_view path) const;
  // Throws MissingReference when out of range.
  SceneObject& child(int index) const;

private:
  friend class Scene;
  template <typename T, std::size_t kChunk>
  friend class detail::Arena;
  SceneObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene), transform_(*this) {}
  ~SceneObject() = default;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool static_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  std::uint16_t watchers_ = 0;
  Scene* scene_;
  Handle handle_;
  Transform transform_;
  std::vector<Component*> components_;
};

}  // namespace mf

#include "engine/core/scene.h"

namespace mf {
template <typename T>
T& SceneObject::addComponent() {
  return static_cast<T&>(addComponent(T::staticType()));
}
}  // namespace mf
