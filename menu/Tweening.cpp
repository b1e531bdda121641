#include "menu/Tweening.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/kits/tween/tween.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(Tweening) {}

void Tweening::onEnable() {
  mf::log::line("guns");
  mf::Tween::moveTo(object(), {{"x", kShownX}, {"time", 0.5f}, {"islocal", true}, {"easeType", std::string("easeOutElastic")}});
}

void Tweening::onDisable() {
  // The panel's height is the author's: only x and z go back for the next slide-in.
  mf::Vec3 p = transform().localPosition();
  transform().setLocalPosition({kHiddenX, p.y, 0.0f});
}
