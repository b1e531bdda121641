/*
 * Finds the object tagged "manager" on waking and keeps the link that sentry::playersFor follows.
 */
#include "combat/objstopass.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

void objstopass::awake() { manager = mf::Ref<mf::SceneObject>(scene().findWithTag("manager")); }

MF_DESCRIBE(objstopass) { t.field("manager", &objstopass::manager); }
