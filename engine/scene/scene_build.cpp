// The build stage of the loader: a checked plan becomes objects in a scene that is not live yet.
// Nothing here can fail; every value was test-parsed and every path resolved by the reader.
#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/reflect/binding.h"
#include "engine/scene/detail/field_values.h"
#include "engine/scene/detail/scene_plan.h"
#include "engine/scene/scene_loader.h"

namespace mf::scene {

// Walks the plan twice. The first pass makes objects and components, applies their values and
// notes each object in `made` under its plan index; the second turns plan indices into handles
// through that table. A field may refer to an object later in the plan, so one pass would meet
// empty slots.
void ScenePlan::build(Scene& scene, const std::function<void(float)>& progress) const {
  assert(!scene.isLive() && "plans are built into scenes that are not live yet");
  const auto& objects = plan_->objects;
  std::vector<SceneObject*> made(objects.size(), nullptr);
  const std::size_t n = objects.size();
  for (std::size_t i = 0; i < n; ++i) {
    const detail::ObjectPlan& p = objects[i];
    // A parent must come earlier in the plan than its children, because its slot in `made` is null
    // until its own turn. A negative index makes a root.
    SceneObject& o = scene.createObject(p.name, p.parent < 0 ? nullptr : made[static_cast<std::size_t>(p.parent)]);
    made[i] = &o;
    o.setTag(p.tag);
    o.setLayer(p.layer);
    o.setStatic(p.isStatic);
    o.transform().setLocalPosition(p.position);
    o.transform().setLocalRotation(p.rotation);
    o.transform().setLocalScale(p.scale);
    if (!p.active) o.setActive(false);
    for (const detail::ComponentPlan& cp : p.components) {
      Component& c = scene.addComponent(o, *cp.type);
      if (!cp.enabled) c.setEnabled(false);
      for (const detail::FieldPlan& f : cp.fields) {
        std::string error, where;
        // Kept outside the assert, since NDEBUG drops the assert's expression and the value would
        // go unapplied with it.
        [[maybe_unused]] bool ok = detail::applyValue(*f.field->codec, f.field->address(c), *f.value, error, where);
        assert(ok && "a value that passed the check must apply");
      }
    }
    // Reports after every 256th object and stays below 0.9: with 1000 objects, the first call
    // comes at i = 255 with about 0.23.
    if (progress && (i & 255) == 255) progress(0.9f * static_cast<float>(i) / static_cast<float>(n));
  }
  // References last, once every object and component has its handle.
  for (std::size_t i = 0; i < n; ++i) {
    const detail::ObjectPlan& p = objects[i];
    for (std::size_t ci = 0; ci < p.components.size(); ++ci) {
      // Relies on the object holding its components in plan order, as the first pass added them.
      Component& c = *made[i]->components()[ci];
      for (const detail::FieldPlan& f : p.components[ci].fields) {
        if (f.refs.empty() && f.bindings.empty()) continue;
        const FieldCodec& codec = *f.field->codec;
        void* addr = f.field->address(c);
        const bool isList = codec.kind() == FieldKind::List;
        const FieldCodec& elem = isList ? *codec.element() : codec;
        // Address of the k-th list element, or of the field itself whatever k is.
        auto slot = [&](std::size_t k) { return isList ? codec.listAt(addr, k) : addr; };
        for (std::size_t k = 0; k < f.refs.size(); ++k) {
          const detail::RefTarget& r = f.refs[k];
          Handle h;
          // A negative object index leaves `h` as the default handle, which is still written.
          if (r.object >= 0) {
            SceneObject& target = *made[static_cast<std::size_t>(r.object)];
            h = r.component < 0 ? target.handle() : target.components()[static_cast<std::size_t>(r.component)]->handle();
          }
          elem.setHandle(slot(k), h);
        }
        for (std::size_t k = 0; k < f.bindings.size(); ++k) {
          const detail::BindingTarget& b = f.bindings[k];
          auto& out = *static_cast<Binding*>(slot(k));
          // Copied first, because assigning the prototype after the targets would overwrite them.
          out = b.proto;
          if (b.object >= 0) out.target = Ref<SceneObject>(made[static_cast<std::size_t>(b.object)]);
          if (b.argObject >= 0) out.argument = Ref<SceneObject>(made[static_cast<std::size_t>(b.argObject)]);
        }
      }
    }
  }
  if (progress) progress(1.0f);
}

}  // namespace mf::scene
