/*
 * Destroys the object on a collision or when the timer from awake runs out, whichever is first;
 * onDestroy cancels the pending call.
 */
#include "combat/DestroyThis.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

void DestroyThis::awake() { invoke(&DestroyThis::DestroyIt, 3.0f); }

void DestroyThis::onCollisionEnter(mf::Collision&) { scene().destroy(object()); }

void DestroyThis::DestroyIt() { scene().destroy(object()); }

void DestroyThis::onDestroy() { cancelInvoke(); }

MF_DESCRIBE(DestroyThis) { t.method("DestroyIt", &DestroyThis::DestroyIt); }
