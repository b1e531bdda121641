#include "menu/showcase.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(showcase) { t.field("shop", &showcase::shop).field("view", &showcase::view); }

void showcase::update() {
  const bool shopping = shop->activeInHierarchy();
  mf::Camera& camera = view.require();
  if (camera.enabled() == shopping) camera.setEnabled(!shopping);
}
