#pragma once
// What the engine knows of a component type: its name, its base, how to make one, its
// fields in declared order and its callable methods. engine/reflect fills these in from each type's
// describe function; the core only uses them through these interfaces.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace mf {

class Component;
class SceneObject;
class Scene;
class TypeInfo;

// An argument or result of a call by name. A scene object travels as a Ref, so that a call queued
// or bound before its target is destroyed finds it empty instead of dangling.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, Ref<SceneObject>>;

std::string valueToText(const Value& v);

// Maps handles of an original subtree to the handles of its copy.
class HandleRemap {
public:
  void add(Handle from, Handle to) { map_[from.index] = {from.generation, to}; }
  // The copy's handle when `h` points inside the copied subtree, otherwise `h` unchanged.
  Handle map(Handle h) const {
    auto it = map_.find(h.index);
    return (it != map_.end() && it->second.first == h.generation) ? it->second.second : h;
  }

private:
  std::unordered_map<std::uint32_t, std::pair<std::uint32_t, Handle>> map_;
};

enum class FieldKind : std::uint8_t {
  Bool, Int, Float, String, Char, Enum, Vec2, Vec3, Quat, Color, ObjectRef, ComponentRef, Asset, List, Binding
};

std::string_view fieldKindName(FieldKind k);

// How one C++ field type is read, written and copied. One codec serves every field of that type.
class FieldCodec {
public:
  virtual ~FieldCodec() = default;
  virtual FieldKind kind() const = 0;
  // Human-readable type name for error messages: "int", "list of float", "reference to Rigidbody".
  virtual std::string typeName() const = 0;
  virtual std::string toText(const void* field) const = 0;
  // Parses `text` into the field. On failure leaves the field alone and says what was wrong.
  virtual bool fromText(void* field, std::string_view text, std::string& error) const = 0;
  // Copies the field's value from `src` to `dst`, both fields of this type.
  virtual void copy(void* dst, const void* src) const = 0;
  // Rewrites handles that point into a copied subtree.
  virtual void remap(void* /*field*/, const HandleRemap& /*remap*/) const {}
  // For component references: the referenced type.
  virtual const TypeInfo* refType() const { return nullptr; }
  // For enums: the names of the values, in order.
  virtual std::vector<std::string> enumNames() const { return {}; }
  // For lists: the element codec and element access.
  virtual const FieldCodec* element() const { return nullptr; }
  virtual std::size_t listSize(const void* /*field*/) const { return 0; }
  virtual void listResize(void* /*field*/, std::size_t /*n*/) const {}
  virtual void* listAt(void* /*field*/, std::size_t /*i*/) const { return nullptr; }
  // For handle-valued fields (references): read and write the raw handle.
  virtual Handle getHandle(const void* /*field*/) const { return {}; }
  virtual void setHandle(void* /*field*/, Handle /*h*/) const {}
};

class FieldAccess {
public:
  virtual ~FieldAccess() = default;
  virtual void* address(Component& c) const = 0;
};

struct FieldInfo {
  std::string name;
  const FieldCodec* codec = nullptr;
  std::unique_ptr<FieldAccess> access;

  void* address(Component& c) const { return access->address(c); }
  const void* address(const Component& c) const { return access->address(const_cast<Component&>(c)); }
};

class MethodInvoker {
public:
  virtual ~MethodInvoker() = default;
  virtual std::size_t arity() const = 0;
  virtual FieldKind argKind(std::size_t i) const = 0;
  // Converts the arguments to the parameter types; on a mismatch says why and returns false.
  virtual bool call(Component& target, std::span<const Value> args, std::string& error) const = 0;
  // Whether this calls the member function `*fn`, of C++ type `fnType`.
  virtual bool calls(const std::type_info& fnType, const void* fn) const = 0;
};

struct MethodInfo {
  std::string name;
  std::unique_ptr<MethodInvoker> invoker;
};

class ComponentPool;

class TypeInfo {
public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;    // this type's own, in declared order
  std::vector<MethodInfo> methods;  // this type's own
  std::uint32_t index = 0;          // dense, process-wide
  bool abstract = false;

  // Makes the per-scene pool for this type; null for abstract types.
  std::unique_ptr<ComponentPool> (*makePool)(Scene&) = nullptr;

  bool isA(const TypeInfo& other) const;
  // Searches this type, then its bases.
  const FieldInfo* findField(std::string_view name) const;
  const MethodInfo* findMethod(std::string_view name) const;
  // The method registered for a member function, by its pointer; searches the bases too.
  const MethodInfo* findMethod(const std::type_info& fnType, const void* fn) const;
  // Fields of the bases first, then this type's, each group in declared order.
  std::vector<const FieldInfo*> allFields() const;
};

}  // namespace mf

namespace mf::detail {
// Dense indices for component types, handed out as types are defined.
std::uint32_t nextTypeIndex();
}  // namespace mf::detail
