/*
 * Takes the offset once: a camera at height 5 and a player at height 1 give 4.
 */
#include "movement/R_cam.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(R_cam) {
  t.field("player", &R_cam::player);
  t.field("rotateSpeed", &R_cam::rotateSpeed);
}

void R_cam::start() { offset = transform().position() - player->transform().position(); }
