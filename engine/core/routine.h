#pragma once
// Routine: a step sequence written as a C++20 coroutine. It waits with `co_await seconds(t)` on
// scaled game time, or `co_await nextFrame()`. Start it with Behaviour::startRoutine; it runs at
// once up to its first wait, and then from the scene's routine step.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace mf {

class Scene;

class Routine {
public:
  struct promise_type {
    Scene* scene = nullptr;
    std::uint32_t slot = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame over to the scene that will run it.
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float t) { return {t}; }
inline WaitNextFrame nextFrame() { return {}; }

// Identifies one started routine, for stopRoutine.
struct RoutineId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};

}  // namespace mf
