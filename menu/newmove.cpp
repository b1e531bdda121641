/*
 * Looks up the slider on its own object each frame and copies its value unscaled to both images.
 */
#include "menu/newmove.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/slider.h"

MF_DESCRIBE(newmove) { t.field("new1", &newmove::new1).field("new2", &newmove::new2); }

void newmove::update() {
  const float value = mf::Ref<mf::ui::Slider>(object().getComponent<mf::ui::Slider>())->value();
  new1->setFillAmount(value);
  new2->setFillAmount(value);
}
