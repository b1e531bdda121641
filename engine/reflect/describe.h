/*
 * Turns the statements in a component's description into a TypeInfo and puts it in the registry.
 * MF_DESCRIBE supplies staticType and opens the body of describe; the first staticType call runs
 * defineType, which creates the record, lets a TypeBuilder add a FieldInfo or MethodInfo per
 * statement, and registers the result. Member pointers are kept behind type-erased accessors, so
 * later reads, writes and calls need only a Component and a record.
 */
#pragma once
// Describing a component type next to its class:
//
//   class levelmanager_KT : public Behaviour {
//     MF_COMPONENT(levelmanager_KT, Behaviour)
//     int remaintargets = 0;
//     void countfunt();
//   };
//
//   MF_DESCRIBE(levelmanager_KT) {
//     t.field("remaintargets", &levelmanager_KT::remaintargets);
//     t.method("countfunt", &levelmanager_KT::countfunt);
//   }
//
// Fields are listed in declared order; each name appears once, beside its member.
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/detail/type_pool.h"
#include "engine/core/scene.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/value.h"

namespace mf {

namespace reflect::detail {

// The cast in address is unchecked, so the component passed in must be a T or derive from it.
template <typename T, typename F>
class MemberAccess final : public FieldAccess {
public:
  explicit MemberAccess(F T::*member) : member_(member) {}
  void* address(Component& c) const override { return &(static_cast<T&>(c).*member_); }

private:
  F T::*member_;
};

// Fn is the whole member pointer type, which lets const and non-const methods share this class; A
// holds the parameter types as declared.
template <typename T, typename Fn, typename... A>
class MemberInvoker final : public MethodInvoker {
public:
  explicit MemberInvoker(Fn fn) : fn_(fn) {}
  std::size_t arity() const override { return sizeof...(A); }
  FieldKind argKind(std::size_t i) const override {
    // The extra Bool keeps the array from being empty for a method without parameters. It sits at
    // index arity(), so valid indexes stay below that.
    static constexpr FieldKind kinds[] = {ArgTraits<std::decay_t<A>>::kind..., FieldKind::Bool};
    return kinds[i];
  }
  bool call(Component& target, std::span<const Value> args, std::string& error) const override {
    return callWith(target, args, error, std::index_sequence_for<A...>{});
  }
  bool calls(const std::type_info& fnType, const void* fn) const override {
    // The types are compared first, so fn is read as an Fn only when it points to one.
    return fnType == typeid(Fn) && *static_cast<const Fn*>(fn) == fn_;
  }

private:
  template <std::size_t... I>
  bool callWith(Component& target, std::span<const Value> args, std::string& error,
                std::index_sequence<I...>) const {
    // Only too few arguments are refused; a third argument to a two-parameter method is ignored.
    if (args.size() < sizeof...(A)) {
      error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
      return false;
    }
    // Decayed types give a const std::string& parameter a real string here, which lives until the
    // call returns.
    std::tuple<std::decay_t<A>...> converted;
    // The fold converts from left to right and stops at the first failure, so the error describes
    // the first bad argument and the method does not run. With no parameters it is true.
    bool ok = (convertArg(args[I], std::get<I>(converted), error) && ...);
    if (!ok) return false;
    (static_cast<T&>(target).*fn_)(std::get<I>(converted)...);
    return true;
  }
  Fn fn_;
};

}  // namespace reflect::detail

template <typename T>
class TypeBuilder {
public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename F>
  TypeBuilder& field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    // F is deduced from the member pointer, so codec and accessor agree on the field's type.
    f.codec = &reflect::Codec<F>::get();
    f.access = std::make_unique<reflect::detail::MemberAccess<T, F>>(member);
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <typename R, typename... A>
  TypeBuilder& method(std::string name, R (T::*fn)(A...)) {
    MethodInfo m;
    m.name = std::move(name);
    m.invoker = std::make_unique<reflect::detail::MemberInvoker<T, R (T::*)(A...), A...>>(fn);
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // A pointer to a const method does not match the overload above, so it needs its own.
  template <typename R, typename... A>
  TypeBuilder& method(std::string name, R (T::*fn)(A...) const) {
    MethodInfo m;
    m.name = std::move(name);
    m.invoker = std::make_unique<reflect::detail::MemberInvoker<T, R (T::*)(A...) const, A...>>(fn);
    info_.methods.push_back(std::move(m));
    return *this;
  }

private:
  TypeInfo& info_;
};

namespace reflect {

template <typename T>
const TypeInfo& defineType(const char* name) {
  TypeInfo& t = newType();
  t.name = name;
  // Asking the base for its type defines it first if need be, whatever order the source files are
  // initialised in.
  t.base = &T::Super::staticType();
  t.index = mf::detail::nextTypeIndex();
  t.abstract = std::is_abstract_v<T>;
  // An abstract class cannot be instantiated, so TypePool<T> is not even compiled for it and
  // makePool keeps its default.
  if constexpr (!std::is_abstract_v<T>) {
    t.makePool = [](Scene& s) -> std::unique_ptr<ComponentPool> {
      return std::make_unique<mf::detail::TypePool<T>>(s);
    };
  }
  TypeBuilder<T> builder(t);
  // The description runs before registration, so a lookup by name does not find a type whose
  // fields are still being added.
  T::describe(builder);
  registerType(t);
  return t;
}

}  // namespace reflect
}  // namespace mf

#define MF_CONCAT_INNER(a, b) a##b
#define MF_CONCAT(a, b) MF_CONCAT_INNER(a, b)

// The local static runs defineType once, even with several threads calling. The constant in the
// unnamed namespace makes that call during static initialisation. The macro ends in a function
// header, so the braces after it become the body of describe. #Self is the registered name exactly
// as spelled, so a qualified spelling would register a qualified name.
#define MF_DESCRIBE(Self)                                                               \
  const ::mf::TypeInfo& Self::staticType() {                                            \
    static const ::mf::TypeInfo& info = ::mf::reflect::defineType<Self>(#Self);         \
    return info;                                                                        \
  }                                                                                     \
  namespace {                                                                           \
  [[maybe_unused]] const bool MF_CONCAT(mfDescribed_, __LINE__) = (Self::staticType(), true); \
  }                                                                                     \
  void Self::describe([[maybe_unused]] ::mf::TypeBuilder<Self>& t)
