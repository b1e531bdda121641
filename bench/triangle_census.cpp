// Where the main camera's triangles go in a mission frame: every shape the camera pass draws,
// counted by the model it belongs to, by primitive and mesh, by distance and by its size on
// screen, with the renderer's own culling and level-of-detail rules. Headless: no window, the
// counts come from the same judgements the GL pass makes (the unbatched path, shape by shape).
//
//   triangle_census [--level N] [--scale S] [--top K] [--map FILE]
//
// --scale is the render scale (0.25 to 1) the 3D view is drawn at in a 1280x720 window; --map
// writes the occlusion map as a grey picture (PGM).
#include <algorithm>
#include <cmath>
#include <cctype>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/detail.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_renderer.h"
#include "engine/render/occlusion.h"
#include "engine/render/placement.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/levelmanager_KT.h"
#include "gameplay/mygamemanager_KT.h"

namespace {

using namespace mf;
using namespace mf::render;

constexpr int kWidth = 1280, kHeight = 720;

// Each add counts one shape, even with no triangles, which is how culled shapes are counted.
struct Tally {
  long shapes = 0, triangles = 0, vertices = 0;
  void add(long t, long v) {
    ++shapes;
    triangles += t;
    vertices += v;
  }
};

// The model a part belongs to ("car"), or, for a plain shape, the name of its object without
// trailing digits and spaces, so that numbered copies count together.
std::string sourceOf(SceneObject& o) {
  // The search starts at the object itself and climbs to the root, so the nearest model wins when
  // models are nested.
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (auto* m = t->object().getComponent<ModelRenderer>()) {
      std::string path = m->model.path();
      std::size_t slash = path.rfind('/'), dot = path.rfind('.');
      // For "models/car.yaml" the slash is at 6 and the dot at 10, which leaves 3 characters,
      // "car". Without a slash, npos + 1 wraps to 0 in unsigned arithmetic, so the length is
      // simply the dot's position.
      return path.substr(slash == std::string::npos ? 0 : slash + 1, dot == std::string::npos ? std::string::npos : dot - slash - 1);
    }
  std::string name = o.name();
  while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) || name.back() == ' ' || name.back() == '_')) name.pop_back();
  // "Wall_12" ends up as "shape Wall"; the prefix keeps it apart from a model called Wall.
  return "shape " + name;
}

// Appends parents before their children. An inactive object ends the descent, so its whole subtree
// is left out.
void walk(SceneObject& o, std::vector<SceneObject*>& out) {
  if (!o.activeInHierarchy()) return;
  out.push_back(&o);
  for (Transform* c : o.transform().children()) walk(c->object(), out);
}

void print(const char* title, const std::map<std::string, Tally>& rows, long total, std::size_t top) {
  // A map is ordered by its keys, so the rows are copied to a vector to be sorted by triangles,
  // largest first. Shares are taken of the full total, so they need not add up to 100 % when `top`
  // cuts the table short.
  std::vector<std::pair<std::string, Tally>> sorted(rows.begin(), rows.end());
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.second.triangles > b.second.triangles; });
  std::printf("\n%-34s %7s %9s %9s %6s\n", title, "shapes", "triangles", "vertices", "share");
  for (std::size_t i = 0; i < sorted.size() && i < top; ++i) {
    const Tally& t = sorted[i].second;
    std::printf("%-34s %7ld %9ld %9ld %5.1f%%\n", sorted[i].first.c_str(), t.shapes, t.triangles, t.vertices,
                total ? 100.0 * static_cast<double>(t.triangles) / static_cast<double>(total) : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int level = 7;
  float scale = 1;
  std::size_t top = 25;
  std::string mapFile;
  // Options are read in pairs of name and value; a last name with no value after it is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--level")) level = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--scale")) scale = std::clamp(static_cast<float>(std::atof(argv[i + 1])), 0.25f, 1.0f);
    else if (!std::strcmp(argv[i], "--top")) top = static_cast<std::size_t>(std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--map")) mapFile = argv[i + 1];
    else {
      std::fprintf(stderr, "triangle_census: unknown option %s (--level N, --scale S, --top K)\n", argv[i]);
      return 2;
    }
  }
  // Declared before the world, so it outlives the world that runs on it.
  Prefs prefs;
  Prefs::install(prefs);
  log::Capture quiet;
  World world({.headless = true});
  app::installSystems(world, MF_DATA_DIR);
  world.screen() = {kWidth, kHeight};
  // Set before the scene loads, so that the choice of level is already there when the scene starts
  // up.
  prefs.setInt("selectedlevel", level);
  SceneManager::of(world).loadScene("gameplay_KT");
  // The scene gets three frames to start; the two instances are tested afterwards because the
  // calls below dereference them.
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
  if (!levelmanager_KT::instance || !mygamemanager_KT::instance) {
    std::fprintf(stderr, "triangle_census: the mission scene did not start\n");
    return 1;
  }
  levelmanager_KT::instance->delaystartup();
  mygamemanager_KT::instance->Startmission();
  // Half a second of mission time, so that the count is taken from a running mission.
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);

  GlyphAtlas atlas;
  RenderFrame frame;
  buildFrame(world, atlas, frame);
  if (frame.cameras.empty()) return 1;
  // Adding 0.5 before the cast rounds to the nearest pixel: a scale of 0.33 gives 237.6 and so
  // 238. Culling and level of detail both use this height, so a lower scale changes what is
  // dropped and what is drawn coarse.
  const int targetHeight = std::max(1, static_cast<int>(static_cast<float>(kHeight) * scale + 0.5f));
  // Only the first camera is counted. This is a reference into `frame`, which must therefore not
  // be rebuilt while the census runs.
  const RenderCamera& cam = frame.cameras.front();
  const CullView view = cameraView(cam, frame.lighting, targetHeight);
  const DetailJudge judge = DetailJudge::of(frame, targetHeight);
  const ShapeMeshes meshes = buildShapeMeshes();
  OcclusionMap occlusion;
  // Thread CPU time: on a shared machine the wall clock counts other people's work.
  auto cpuNow = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  };
  const double built = cpuNow();
  constexpr int kBuilds = 50;
  // The same map is built 50 times to average out a short duration, and the last build is the one
  // the census tests against. Its size comes from the camera's share of the window, not from the
  // render scale.
  for (int i = 0; i < kBuilds; ++i)
    occlusion.build(frame, cam, view, static_cast<int>(cam.viewport.width * static_cast<float>(kWidth) + 0.5f),
                    static_cast<int>(cam.viewport.height * static_cast<float>(kHeight) + 0.5f));
  const double buildMs = (cpuNow() - built) / kBuilds;

  std::vector<SceneObject*> objects;
  for (SceneObject* root : world.scene().roots()) walk(*root, objects);
  std::map<std::string, Tally> byModel, byMesh, byDistance, byPixels, byKind, hiddenByModel;
  // Every enabled renderer lands in exactly one of these three. The by-kind, model, mesh, distance
  // and size tables split up `all`, so each of them sums to its triangles.
  Tally all, culled, hidden;
  // Indexed by the value of Primitive, so the names must keep that enum's order.
  static const char* kPrimitive[] = {"Box", "Sphere", "Cylinder", "Capsule", "Plane", "Cone", "Wedge", "Bevel"};
  for (SceneObject* o : objects)
    for (MeshRenderer* r : o->getComponents<MeshRenderer>()) {
      // The walk has dropped inactive objects; this also drops renderers that are switched off on
      // active ones.
      if (!r->isActiveAndEnabled()) continue;
      const Mat4 world = r->worldMatrix();
      const ShapeMesh& shape = meshes[static_cast<std::size_t>(r->shape)];
      // Elements 12 to 14 hold the matrix's translation. Inside this loop `world` is the shape's
      // matrix and hides the World of the same name.
      const Vec3 centre{world.m[12], world.m[13], world.m[14]};
      const float radius = shape.radius * maxScale(world);
      float dist = 0;
      // The order counts: sees() fills in `dist`, which bigEnough() and the tables below then use.
      if (!view.sees(centre, radius, dist) || !view.bigEnough(radius, dist)) {
        culled.add(0, 0);
        continue;
      }
      // The choice of mesh decides which triangles and vertices are counted, for hidden shapes
      // too.
      const bool coarse = judge.coarse(centre, radius);
      const MeshData& mesh = coarse ? shape.low : shape.data;
      const long t = static_cast<long>(mesh.indices.size() / 3), v = static_cast<long>(mesh.vertices.size());
      if (occlusion.hides(world, r->shape == Primitive::Capsule ? 1.0f : 0.5f)) {
        hidden.add(t, v);
        hiddenByModel[sourceOf(*o)].add(t, v);
        continue;
      }
      all.add(t, v);
      byModel[sourceOf(*o)].add(t, v);
      byMesh[std::string(kPrimitive[static_cast<int>(r->shape)]) + (coarse ? " coarse" : " full")].add(t, v);
      byKind[o->isStatic() ? "static" : "moving"].add(t, v);
      static const float kBands[] = {10, 20, 40, 80, 160, 320};
      std::string band = "320 m and more";
      // The first limit above the distance wins: 25 m passes 10 and 20 and stops at 40, giving "20
      // to 40 m", and exactly 20 m falls in the same band. From 320 m on, the default stays.
      for (std::size_t b = 0; b < std::size(kBands); ++b)
        if (dist < kBands[b]) {
          char text[40];
          std::snprintf(text, sizeof text, "%3.0f to %3.0f m", b == 0 ? 0.0 : double{kBands[b - 1]}, double{kBands[b]});
          band = text;
          break;
        }
      byDistance[band].add(t, v);
      // Size on screen shrinks with distance: at 600 pixels per metre, a radius of 0.5 m seen from
      // 25 m is 12 px, which goes in the 12 to 24 band. The lower bound on `dist` prevents a
      // division by zero at the camera.
      const float pixels = radius * view.pixelsPerMetre / std::max(dist, 0.001f);
      static const float kSizes[] = {3, 6, 12, 24, 48, 96};
      std::string size = "radius 96 px and more";
      for (std::size_t b = 0; b < std::size(kSizes); ++b)
        if (pixels < kSizes[b]) {
          char text[40];
          std::snprintf(text, sizeof text, "radius %4.1f to %2.0f px", b == 0 ? double{kSmallestPixels} : double{kSizes[b - 1]}, double{kSizes[b]});
          size = text;
          break;
        }
      byPixels[size].add(t, v);
    }
  std::printf("level %d, render scale %.3f (3D view %d px tall): %ld shapes drawn, %ld culled, %ld triangles, %ld vertices\n",
              level, static_cast<double>(scale), targetHeight, all.shapes, culled.shapes, all.triangles, all.vertices);
  std::printf("hidden behind %d boxes (a map of %d x %d cells, drawn in %.3f ms of CPU): %ld shapes, %ld triangles, %ld vertices\n",
              occlusion.occluders(), occlusion.width(), occlusion.height(), buildMs, hidden.shapes, hidden.triangles, hidden.vertices);
  print("by kind", byKind, all.triangles, top);
  print("by model or shape", byModel, all.triangles, top);
  print("by primitive and mesh", byMesh, all.triangles, top);
  print("by distance", byDistance, all.triangles, top);
  print("by size on screen", byPixels, all.triangles, top);
  // Shares here are of the hidden triangles, since these shapes are not part of `all`.
  print("hidden, by model or shape", hiddenByModel, hidden.triangles, top);
  if (!mapFile.empty()) {
    // A grey picture of the occlusion map, top row first: near is white, uncovered black.
    std::FILE* out = std::fopen(mapFile.c_str(), "wb");
    if (!out) return 1;
    // A binary PGM: the header gives width, height and the highest grey, then one byte follows per
    // cell.
    std::fprintf(out, "P5\n%d %d\n255\n", occlusion.width(), occlusion.height());
    // The map's rows run from the bottom up and the picture's from the top down, hence the
    // countdown.
    for (int y = occlusion.height() - 1; y >= 0; --y)
      for (int x = 0; x < occlusion.width(); ++x) {
        const float d = occlusion.depths()[static_cast<std::size_t>(y * occlusion.width() + x)];
        // Grey falls by one per unit of depth: 30 gives 225. From 215 on it stays at 40, so that a
        // far covered cell still differs from an uncovered one, whose depth is not finite and
        // which is written as 0.
        std::fputc(std::isfinite(d) ? std::clamp(255 - static_cast<int>(d), 40, 255) : 0, out);
      }
    std::fclose(out);
  }
  Prefs::uninstall();
  return 0;
}
