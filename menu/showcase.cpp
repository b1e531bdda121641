/*
 * Each frame the shop panel's visibility is compared with an object's active flag, which is
 * changed only on a mismatch.
 */
#include "menu/showcase.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(showcase) { t.field("shop", &showcase::shop).field("stand", &showcase::stand); }

void showcase::update() {
  const bool shopping = shop->activeInHierarchy();
  if (stand->activeSelf() == shopping) stand->setActive(!shopping);
}
