#include "engine/anim/ui_rotation_tween.h"

#include "engine/anim/detail/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(UIRotationTween) { t.field("degreesPerSecond", &UIRotationTween::degreesPerSecond); }

void UIRotationTween::onEnable() { anim::detail::EnabledList<UIRotationTween>::add(*this); }
void UIRotationTween::onDisable() { anim::detail::EnabledList<UIRotationTween>::remove(*this); }

void UIRotationTween::advance(float dt) { transform().rotate(degreesPerSecond * dt); }

}  // namespace mf
