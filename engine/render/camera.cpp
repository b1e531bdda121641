/*
 * Keeps the enabled cameras in a list per scene and answers from it which ones to draw, in what
 * order, and which one the sound follows. onEnable and onDisable maintain the list. Both queries
 * still test each entry, skipping references that give null and cameras that are not active.
 */
#include "engine/render/camera.h"

#include "engine/render/face_camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_renderer.h"
#include "engine/render/scene_lighting.h"

#include <algorithm>

#include "engine/core/enabled_list.h"
#include "engine/reflect/describe.h"

namespace mf {

// Text access finds fields by these strings, so renaming one breaks any text that uses the old
// name.
MF_DESCRIBE(Camera) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClip", &Camera::nearClip);
  t.field("farClip", &Camera::farClip);
  t.field("depth", &Camera::depth);
  t.field("shadowFocus", &Camera::shadowFocus);
  t.field("viewportOrigin", &Camera::viewportOrigin);
  t.field("viewportSize", &Camera::viewportSize);
  t.field("clearFlags", &Camera::clearFlags);
  t.field("clearColor", &Camera::clearColor);
  t.field("orthographic", &Camera::orthographic);
  t.field("orthographicSize", &Camera::orthographicSize);
  t.field("audioListener", &Camera::audioListener);
}

void Camera::onEnable() { EnabledList<Camera>::add(*this); }
void Camera::onDisable() { EnabledList<Camera>::remove(*this); }

std::vector<Camera*> Camera::activeCameras(Scene& scene) {
  std::vector<Camera*> out;
  for (const auto& r : EnabledList<Camera>::of(scene))
    if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  // The sort must be stable, or cameras of equal depth could change places.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

// The first listening camera in depth order, found without sorting a copy of the list: the sound
// and the crosshair ask every frame.
Camera* Camera::listenerCamera(Scene& scene) {
  // The strict comparison keeps the earlier entry on a tie, matching activeCameras: with depths 1,
  // 0, 0 the second entry wins.
  Camera* best = nullptr;
  for (const auto& r : EnabledList<Camera>::of(scene))
    if (Camera* c = r.get(); c && c->audioListener && c->isActiveAndEnabled() && (!best || c->depth < best->depth))
      best = c;
  return best;
}

void render::install(World&) {
  // Building this list calls each staticType, so the types are defined by now at the latest.
  // Naming them also makes a linker pull their object files out of a static library. The loop body
  // only silences the unused variable.
  for (const TypeInfo* t : {&Camera::staticType(), &render::MeshRenderer::staticType(), &render::ModelRenderer::staticType(),
                             &render::SceneLighting::staticType(), &render::FaceCamera::staticType()})
    (void)t;
}

}  // namespace mf
