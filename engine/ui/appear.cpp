/*
 * Turns the unscaled times of the last enable and disable into eased fractions, which progress()
 * and closing() work out afresh from the time the caller passes in.
 */
#include "engine/ui/appear.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace mf::ui {

MF_DESCRIBE(Appear) { t.field("duration", &Appear::duration).field("closeDuration", &Appear::closeDuration); }

void Appear::onEnable() {
  shownAt_ = world().time().unscaledTime;
  hiddenAt_ = -1e9;
}
void Appear::onDisable() { hiddenAt_ = world().time().unscaledTime; }

float Appear::closing(double now) const {
  if (closeDuration <= 0 || !enabled()) return 0;
  const float t = std::clamp(static_cast<float>((now - hiddenAt_) / closeDuration), 0.0f, 1.0f);
  // With closeDuration 0.12, a time 0.06 seconds after hiding gives t = 0.5 and so 0.25.
  return (1 - t) * (1 - t);
}

float Appear::progress(double now) const {
  if (duration <= 0) return 1;
  const float t = std::clamp(static_cast<float>((now - shownAt_) / duration), 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t) * (1 - t);  // ease out: quick at first, settling gently
}

}  // namespace mf::ui
