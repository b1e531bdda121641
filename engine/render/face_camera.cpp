/*
 * Copies the listener camera's world rotation to the active FaceCameras of a scene, using the list
 * that onEnable and onDisable maintain.
 */
#include "engine/render/face_camera.h"

#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"

namespace mf::render {

MF_DESCRIBE(FaceCamera) {}

void FaceCamera::onEnable() { EnabledList<FaceCamera>::add(*this); }
void FaceCamera::onDisable() { EnabledList<FaceCamera>::remove(*this); }

void faceCamera(Scene& scene) {
  const Camera* view = Camera::listenerCamera(scene);
  if (!view) return;
  const Quat facing = view->transform().rotation();
  // The list may hold references that give null, hence the test before use.
  for (const Ref<FaceCamera>& r : EnabledList<FaceCamera>::of(scene))
    if (FaceCamera* f = r.get(); f && f->isActiveAndEnabled()) f->transform().setRotation(facing);
}

}  // namespace mf::render
