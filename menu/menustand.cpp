/*
 * Compares the stand's own flag with the shop's visibility each frame and switches the stand only
 * on a mismatch.
 */
#include "menu/menustand.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(menustand) { t.field("shop", &menustand::shop).field("stand", &menustand::stand); }

void menustand::update() {
  const bool shopping = shop->activeInHierarchy();
  if (stand->activeSelf() == shopping) stand->setActive(!shopping);
}
