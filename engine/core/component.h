#pragma once
// Component: anything attached to a scene object. Engine parts (bodies, colliders, emitters,
// widgets) are components; game behaviours derive from Behaviour, which adds the frame callbacks.
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace mf {

class Scene;
class World;
class Transform;
template <typename T>
class TypeBuilder;
namespace detail {
template <typename T>
class TypePool;
}

// Declares a component type's reflection entry points. Put it first in the class body; define the
// type with MF_DESCRIBE in the .cpp file.
#define MF_COMPONENT(Self, Base)                                                      \
public:                                                                               \
  using Super = Base;                                                                 \
  static const ::mf::TypeInfo& staticType();                                          \
  const ::mf::TypeInfo& type() const override { return staticType(); }                \
  static void describe(::mf::TypeBuilder<Self>& t);                                   \
                                                                                      \
private:                                                                              \
  friend class ::mf::TypeBuilder<Self>;                                               \
  friend class ::mf::detail::TypePool<Self>;                                          \
                                                                                      \
public:

class Component {
public:
  virtual ~Component() = default;
  virtual const TypeInfo& type() const = 0;
  static const TypeInfo& staticType();
  static void describe(TypeBuilder<Component>& t);

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  World& world() const;
  Handle handle() const { return handle_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const { return live_; }
  bool isDestroyed() const { return destroyed_; }

  // Called after a field was written by name (the runner's `set`, the inspector), which goes past
  // the component's setters; a component whose settings are mirrored elsewhere says so here.
  virtual void fieldsEdited() {}

  // Components are copied only by instantiate, field by reflected field (see Scene::copyTree).
  Component& operator=(const Component&) = delete;

protected:
  Component() = default;
  Component(const Component&) = delete;

  // Engine hooks. See behaviour.h for the order in which they run.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

private:
  friend class Scene;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  Handle handle_;
  bool enabled_ = true;
  bool live_ = false;
  bool awoken_ = false;
  bool destroyed_ = false;
  bool finalized_ = false;  // onDisable and onDestroy have run; a component is finalized once
};

}  // namespace mf
