#pragma once
// Ref<T>: the only way to hold on to a scene object or component past the current call.
// An empty Ref, or one whose target has been destroyed, reads as empty; dereferencing it throws
// MissingReference, which ends the current step.
#include <string>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/missing_reference.h"

namespace mf {

class SceneObject;
class Component;

template <typename T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? handleOf(target) : Handle{}) {}
  Ref(T& target) : handle_(handleOf(&target)) {}
  template <typename U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  Ref(const Ref<U>& other) : handle_(other.handle()) {}

  static Ref fromHandle(Handle h) {
    Ref r;
    r.handle_ = h;
    return r;
  }

  // The live target, or nullptr.
  T* get() const noexcept { return cast(detail::HandleTable::resolve(handle_)); }
  T& operator*() const { return require(); }
  T* operator->() const { return &require(); }
  explicit operator bool() const noexcept { return get() != nullptr; }

  T& require() const {
    T* p = get();
    if (!p) throw MissingReference(handle_.empty() ? "the reference is empty" : "the referenced object is gone");
    return *p;
  }

  Handle handle() const { return handle_; }
  bool isEmpty() const { return handle_.empty(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
  // Compares like the target: a dead Ref equals null.
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
  static Handle handleOf(const T* target);
  static T* cast(void* p) noexcept;
  Handle handle_;
};

}  // namespace mf

namespace mf {

template <typename T>
Handle Ref<T>::handleOf(const T* target) {
  return target->handle();
}

template <typename T>
T* Ref<T>::cast(void* p) noexcept {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return static_cast<SceneObject*>(p);
  } else {
    return static_cast<T*>(static_cast<Component*>(p));
  }
}

}  // namespace mf
