#include "gameplay/controlhint.h"

#include "engine/reflect/describe.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"

MF_DESCRIBE(controlhint) {
  t.field("keys", &controlhint::keys)
      .field("touch", &controlhint::touch)
      .field("axes", &controlhint::axes)
      .field("buttons", &controlhint::buttons);
}

namespace {
// Half way: a brush of the stick or a key tapped by chance does not end a lesson, a deliberate push does.
constexpr float kPushed = 0.5f;
}  // namespace

bool controlhint::used(const mf::ui::Input& input) const {
  for (const std::string& a : axes) {
    const char way = a.empty() ? ' ' : a.back();
    if (way == '+' || way == '-') {
      const float v = input.axis(std::string_view(a).substr(0, a.size() - 1));
      if (way == '+' ? v > kPushed : v < -kPushed) return true;
    } else if (input.axis(a) > kPushed || input.axis(a) < -kPushed) {
      return true;
    }
  }
  for (const auto& b : buttons)
    if (const mf::ui::Selectable* s = b.get(); s && s->isPressed()) return true;
  return false;
}
