#include "engine/render/frame_builder.h"

#include "engine/render/face_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_list.h"
#include "engine/render/render_math.h"
#include "engine/render/ui_draw.h"
#include "engine/ui/ui_system.h"

namespace mf::render {

const RenderCamera* shadowCamera(const RenderFrame& f) {
  for (const RenderCamera& c : f.cameras)
    if (c.shadowFocus) return &c;
  return f.cameras.empty() ? nullptr : &f.cameras.front();
}

RenderCamera toRenderCamera(const CameraSetup& c, const Screen& screen) {
  RenderCamera rc;
  rc.view = viewMatrix(c.position, c.rotation);
  float w = std::max(1.0f, static_cast<float>(screen.width) * c.viewport.width);
  float h = std::max(1.0f, static_cast<float>(screen.height) * c.viewport.height);
  float nearClip = std::max(0.01f, c.nearClip), farClip = std::max(nearClip + 0.01f, c.farClip);
  if (c.orthoSize > 0) {
    float s = c.orthoSize, a = w / h;
    rc.proj = orthographic(-s * a, s * a, -s, s, nearClip, farClip);
  } else {
    rc.proj = perspective(std::clamp(c.fieldOfView, 1.0f, 179.0f), w / h, nearClip, farClip);
  }
  rc.position = c.position;
  rc.viewport = c.viewport;
  rc.sky = c.sky;
  rc.clear = c.clear;
  rc.farClip = farClip;
  rc.depth = c.depth;
  rc.shadowFocus = c.shadowFocus;
  return rc;
}

namespace {

// Every enabled Camera of the scene, each with its viewport, far clip and depth.
void addCameraComponents(Scene& scene, const Screen& screen, RenderFrame& out) {
  for (Camera* cam : Camera::activeCameras(scene)) {
    CameraSetup c;
    c.position = cam->transform().position();
    c.rotation = cam->transform().rotation();
    c.fieldOfView = cam->fieldOfView;
    c.nearClip = cam->nearClip;
    c.farClip = cam->farClip;
    c.orthoSize = cam->orthographic ? cam->orthographicSize : 0;
    c.viewport = {cam->viewportOrigin.x, cam->viewportOrigin.y, cam->viewportSize.x, cam->viewportSize.y};
    c.sky = cam->clearFlags == CameraClear::Skybox;
    c.clear = cam->clearColor;
    // Depths are fractional on the component; the frame keeps their order.
    c.depth = static_cast<int>(std::lround(cam->depth * 1000.0f));
    c.shadowFocus = cam->shadowFocus;
    out.cameras.push_back(toRenderCamera(c, screen));
  }
}

bool contains(const Viewport& outer, const Viewport& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// Every camera paints the whole of its viewport (the sky or its clear colour first), so one that
// lies wholly inside a later camera's viewport leaves no pixel of its own: drawing it would cost a
// full pass for nothing, and it must not be taken as the main view either (for shadows and detail).
// Kept ones move down in place (only later cameras are looked at, and those are not moved yet),
// so a frame allocates nothing for this.
void dropHiddenCameras(std::vector<RenderCamera>& cameras) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    bool hidden = false;
    for (std::size_t j = i + 1; j < cameras.size() && !hidden; ++j) hidden = contains(cameras[j].viewport, cameras[i].viewport);
    if (hidden) continue;
    if (kept != i) cameras[kept] = cameras[i];
    ++kept;
  }
  cameras.resize(kept);
}

// Only the effects that are running, from the list the animation system already keeps.
void addParticles(Scene& scene, RenderFrame& out) {
  for (const Ref<ParticleSystem>& r : EnabledList<ParticleSystem>::of(scene))
    if (ParticleSystem* ps = r.get(); ps && ps->isActiveAndEnabled())
      for (const Particle& p : ps->particles()) out.billboards.push_back({p.position, p.size, p.color});
}

}  // namespace

void buildFrame(World& world, GlyphAtlas& atlas, RenderFrame& out) {
  out.cameras.clear();
  out.items.clear();
  out.billboards.clear();
  out.ui.vertices.clear();
  out.ui.batches.clear();
  Scene& scene = world.scene();
  RenderSettings& settings = scene.service<RenderSettings>();
  out.lighting = settings.lighting;
  for (const CameraSetup& c : settings.cameras) out.cameras.push_back(toRenderCamera(c, world.screen()));
  addCameraComponents(scene, world.screen(), out);
  addParticles(scene, out);
  faceCamera(scene);  // after every camera has moved for the frame
  scene.service<MeshList>().collect(out.items, out.statics);
  for (auto& source : settings.sources) source(world, out);
  if (out.cameras.empty()) {
    CameraSetup fallback;
    fallback.rotation = Quat::lookRotation(Vec3{0, 0, 0} - fallback.position);
    out.cameras.push_back(toRenderCamera(fallback, world.screen()));
  }
  std::stable_sort(out.cameras.begin(), out.cameras.end(), [](auto& a, auto& b) { return a.depth < b.depth; });
  dropHiddenCameras(out.cameras);
  static const ui::Gui none;
  ui::UiSystem* uiSystem = ui::UiSystem::of(world);
  buildUi(scene, uiSystem ? uiSystem->gui() : none, atlas, out.ui);
}

}  // namespace mf::render
