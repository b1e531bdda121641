/*
 * Keeps each enabled instance on a shared list and turns it by rate times step; at the default
 * rate, 0.25 s gives -90 degrees about z.
 */
#include "engine/anim/ui_rotation_tween.h"

#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(UIRotationTween) { t.field("degreesPerSecond", &UIRotationTween::degreesPerSecond); }

void UIRotationTween::onEnable() { EnabledList<UIRotationTween>::add(*this); }
void UIRotationTween::onDisable() { EnabledList<UIRotationTween>::remove(*this); }

void UIRotationTween::advance(float dt) { transform().rotate(degreesPerSecond * dt); }

}  // namespace mf
