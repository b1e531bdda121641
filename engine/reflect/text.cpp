/*
 * Carries text into fields and method arguments, and fields back into text. Names are looked up
 * through the component's type. Reading goes straight to the field's codec, but writing first
 * picks out references and lists of references, because a path can only be resolved from the
 * owning object, which a codec is not given. Functions that take an error string fill it when they
 * refuse the text themselves.
 */
#include "engine/reflect/text.h"

#include <vector>

#include "engine/core/scene.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"

namespace mf::reflect {

// Walks the path one part at a time: from /Room/Lamp, "../Door/Knob" goes to Room, then Door, then
// Knob. An empty path gives null, as does a part that cannot be found.
SceneObject* resolvePath(const SceneObject& from, std::string_view path) {
  path = trim(path);
  if (path.empty()) return nullptr;
  if (path.front() == '/') return from.scene().findByPath(path);
  const SceneObject* at = &from;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skipping these makes "A//B" the same as "A/B", and "." the starting object itself.
    if (part == "." || part.empty()) continue;
    if (part == "..") {
      Transform* p = at->transform().parent();
      // A root object has no parent, so ".." fails there instead of staying put.
      if (!p) return nullptr;
      at = &p->object();
      continue;
    }
    SceneObject* next = at->findChild(part);
    if (!next) return nullptr;
    at = next;
  }
  // The walk is const because it starts at from, yet callers need an object they can change.
  return const_cast<SceneObject*>(at);
}

// Splits "Door#Hinge" into the path "Door" and the type name "Hinge". "#Hinge" alone has an empty
// path and fails; ".#Hinge" names a component on the starting object. The codec must be for an
// object or component reference, and an empty handle means failure.
Handle resolveReference(const SceneObject& from, std::string_view text, const FieldCodec& codec, std::string& error) {
  text = trim(text);
  std::string_view path = text, typeName;
  if (std::size_t hash = text.find('#'); hash != std::string_view::npos) {
    path = text.substr(0, hash);
    typeName = text.substr(hash + 1);
  }
  SceneObject* target = resolvePath(from, path);
  if (!target) {
    error = "expected a path to an existing object, found \"" + std::string(path) + "\"";
    return {};
  }
  if (codec.kind() == FieldKind::ObjectRef) {
    if (!typeName.empty()) {
      error = "expected an object path, found a component reference \"" + std::string(text) + "\"";
      return {};
    }
    return target->handle();
  }
  const TypeInfo* want = codec.refType();
  // Without a name after '#', the field's own type is searched for. A named type may be a derived
  // one, which narrows the search to it.
  const TypeInfo* named = typeName.empty() ? want : findType(typeName);
  if (!named) {
    error = "expected a component type after '#', found \"" + std::string(typeName) + "\"";
    return {};
  }
  // Checked before the search, so a type the field cannot hold is reported as such even when the
  // object has that component.
  if (!named->isA(*want)) {
    error = "expected " + codec.typeName() + ", found a " + named->name;
    return {};
  }
  Component* c = target->getComponent(*named);
  if (!c) {
    error = "expected " + target->path() + " to have a " + named->name + ", found none";
    return {};
  }
  return c->handle();
}

std::string getFieldText(const Component& c, const FieldInfo& f) { return f.codec->toText(f.address(c)); }

namespace {
// addr must be storage of the type codec describes.
bool setWithCodec(const SceneObject& owner, const FieldCodec& codec, void* addr, std::string_view text,
                  std::string& error) {
  FieldKind k = codec.kind();
  if (k == FieldKind::ObjectRef || k == FieldKind::ComponentRef) {
    std::string_view t = trim(text);
    // These spellings clear the reference and succeed. Handling them first leaves an empty handle
    // from resolveReference to mean only failure.
    if (t.empty() || t == "null" || t == "~") {
      codec.setHandle(addr, {});
      return true;
    }
    Handle h = resolveReference(owner, t, codec, error);
    if (h.empty()) return false;
    codec.setHandle(addr, h);
    return true;
  }
  if (k == FieldKind::List && codec.element()) {
    FieldKind ek = codec.element()->kind();
    if (ek == FieldKind::ObjectRef || ek == FieldKind::ComponentRef) {
      std::string_view t = trim(text);
      // The size test comes first because front and back need non-empty text.
      if (t.size() < 2 || t.front() != '[' || t.back() != ']') {
        error = "expected " + codec.typeName() + " in [a, b, ...], found \"" + std::string(text) + "\"";
        return false;
      }
      t = trim(t.substr(1, t.size() - 2));
      std::vector<std::string_view> items;
      // "[A, , B]" yields A, an empty item and B, and the empty item becomes a null reference. A
      // trailing comma adds nothing: "[A,]" yields only A.
      while (!t.empty()) {
        std::size_t comma = t.find(',');
        items.push_back(trim(t.substr(0, comma)));
        t = comma == std::string_view::npos ? std::string_view{} : t.substr(comma + 1);
      }
      // Every item is resolved before the list is resized, so a bad path here leaves the old
      // contents alone.
      std::vector<Handle> handles;
      for (auto item : items) {
        Handle h;
        if (!item.empty() && item != "null" && item != "~") {
          h = resolveReference(owner, item, *codec.element(), error);
          if (h.empty()) return false;
        }
        handles.push_back(h);
      }
      codec.listResize(addr, handles.size());
      for (std::size_t i = 0; i < handles.size(); ++i) codec.element()->setHandle(codec.listAt(addr, i), handles[i]);
      return true;
    }
  }
  return codec.fromText(addr, text, error);
}
}  // namespace

// f must come from the type of c or one of its bases, since its accessor does not check.
bool setFieldText(Component& c, const FieldInfo& f, std::string_view text, std::string& error) {
  const bool ok = setWithCodec(c.object(), *f.codec, f.address(c), text, error);
  c.fieldsEdited();  // a refused list may have been written in part
  return ok;
}

bool getField(const Component& c, std::string_view name, std::string& out, std::string& error) {
  const FieldInfo* f = c.type().findField(name);
  if (!f) {
    error = c.type().name + " has no field " + std::string(name);
    return false;
  }
  out = getFieldText(c, *f);
  return true;
}

bool setField(Component& c, std::string_view name, std::string_view text, std::string& error) {
  const FieldInfo* f = c.type().findField(name);
  if (!f) {
    error = c.type().name + " has no field " + std::string(name);
    return false;
  }
  return setFieldText(c, *f, text, error);
}

// Replaces object paths in a copy of the arguments, then invokes the method through the scene's
// dispatch. The result is false if the name, a path or a conversion fails.
bool callMethod(Component& c, std::string_view name, std::span<const Value> args, std::string& error) {
  const MethodInfo* m = c.type().findMethod(name);
  if (!m) {
    error = c.type().name + " has no method " + std::string(name);
    return false;
  }
  // An object parameter given as text (the runner's `call`) is a path from the component's object.
  std::vector<Value> resolved(args.begin(), args.end());
  // argKind is valid only below the arity, so surplus arguments are not examined. Missing ones are
  // left for the invoker to report.
  for (std::size_t i = 0; i < resolved.size() && i < m->invoker->arity(); ++i) {
    const auto* path = std::get_if<std::string>(&resolved[i]);
    // Text meant for any other kind of parameter stays text, for convertArg to handle.
    if (!path || m->invoker->argKind(i) != FieldKind::ObjectRef) continue;
    SceneObject* target = resolvePath(c.object(), *path);
    if (!target) {
      error = "expected a path to an existing object, found \"" + *path + "\"";
      return false;
    }
    // path points into this element, so it must not be used after the assignment.
    resolved[i] = Ref<SceneObject>(target);
  }
  // Starts false, so the call counts as failed unless the invoker reports success.
  bool ok = false;
  c.scene().dispatch(c, name, [&] { ok = m->invoker->call(c, resolved, error); });
  return ok;
}

}  // namespace mf::reflect
