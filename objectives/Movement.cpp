/*
 * Adds movementVector times the frame's elapsed time to the world position, so the pace does not
 * depend on the frame rate.
 */
#include "objectives/Movement.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(Movement) { t.field("movementVector", &Movement::movementVector); }

void Movement::update() { transform().setPosition(transform().position() + movementVector * time().deltaTime); }
