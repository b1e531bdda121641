/*
 * Registers two component types that expose no fields or methods.
 */
#include "engine/reflect/describe.h"
#include "movement/Plane_AI.h"
#include "movement/Plane_Player.h"

MF_DESCRIBE(Plane_AI) {}
MF_DESCRIBE(Plane_Player) {}
