/*
 * Gives a Routine sole ownership of its coroutine, and hands each wait to the scene under the
 * promise's slot.
 */
#include "engine/core/routine.h"

#include "engine/core/scene.h"

namespace mf {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    // Emptied so that the source's destructor does not destroy the same coroutine again.
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().scene->waitSeconds(h.promise().slot, seconds); }
void WaitNextFrame::await_suspend(Routine::Handle h) const { h.promise().scene->waitNextFrame(h.promise().slot); }

}  // namespace mf
