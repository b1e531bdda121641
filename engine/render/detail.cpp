#include "engine/render/detail.h"

#include <algorithm>

namespace mf::render {

float pixelsPerMetre(const RenderCamera& cam, int targetHeight) {
  // proj[5] maps a metre at unit distance to half the viewport's height.
  return cam.proj.m[5] * cam.viewport.height * static_cast<float>(targetHeight) * 0.5f;
}

CullView cameraView(const RenderCamera& cam, const Lighting& lighting, int targetHeight) {
  const bool ortho = cam.proj.m[11] == 0;
  // Past the end of the fog a shape is the fog's colour, the same as what lies behind it.
  const float visibleTo = lighting.fog ? std::min(cam.farClip, std::max(lighting.fogEnd, 1.0f)) : cam.farClip;
  return CullView(cam.proj * cam.view, cam.position, visibleTo, pixelsPerMetre(cam, targetHeight), ortho, kSmallestPixels);
}

DetailJudge DetailJudge::of(const RenderFrame& frame, int targetHeight) {
  DetailJudge judge;
  if (frame.cameras.empty()) return judge;
  const RenderCamera& main = frame.cameras.front();
  if (main.proj.m[11] == 0) return judge;
  judge.eye = main.position;
  judge.pixelsPerMetre = render::pixelsPerMetre(main, targetHeight);
  return judge;
}

bool DetailJudge::coarse(const Vec3& centre, float radius) const {
  if (pixelsPerMetre <= 0) return false;
  const float dist = std::max(0.01f, distance(centre, eye));
  return radius * pixelsPerMetre < kCoarsePixels * dist;
}

}  // namespace mf::render
