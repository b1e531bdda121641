#pragma once
// RenderFrame: everything the renderer draws in one frame, as plain data. The scene side fills it
// (see frame_builder.h) and the GL side only reads it, so either can change without the other.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/enum_names.h"
#include "engine/render/mesh.h"

namespace mf::render {

enum class Material { Lit, Unlit, Transparent };

// A viewport as fractions of the drawable area, origin at the bottom-left.
struct Viewport {
  float x = 0, y = 0, width = 1, height = 1;
};

struct RenderCamera {
  Mat4 view;
  Mat4 proj;
  Vec3 position;
  Viewport viewport;
  bool sky = true;        // false: clear to `clear` instead of drawing the sky gradient
  Color clear{0, 0, 0, 1};
  float farClip = 1000;   // items beyond it are skipped as well as clipped
  int depth = 0;          // lower depths draw first
  bool shadowFocus = false;  // the sun's shadows cover this view (see shadowCamera)
};

struct RenderItem {
  Primitive mesh = Primitive::Box;
  Mat4 world;
  Color color;
  Material material = Material::Lit;
  // When the shape last moved or changed its mesh or material: a number that only grows, shared
  // by every shape of the process, so a later change always has a larger one. 0 is unknown and
  // taken as changing in every frame. The shadow pass keeps what has not changed in a cached map.
  std::uint64_t changed = 0;
};

struct Billboard {
  Vec3 position;
  float size = 1;
  Color color;
};

struct Lighting {
  Vec3 sunDirection{-0.4f, -1.0f, 0.55f};  // the way the light travels
  Color sunColor{1.0f, 0.96f, 0.88f, 1};
  Color ambient{0.38f, 0.42f, 0.5f, 1};
  Color skyTop{0.22f, 0.45f, 0.85f, 1};
  Color skyHorizon{0.72f, 0.84f, 0.95f, 1};
  Color groundHorizon{0.45f, 0.47f, 0.45f, 1};
  bool fog = true;
  float fogStart = 80;
  float fogEnd = 400;  // fog reaches the horizon colour here
  bool shadows = true;
  float shadowDistance = 60;  // half the side of the square the shadow map covers
};

// UI geometry in drawable pixels, origin top-left, y down. Texture 0 is plain white, 1 the glyph
// atlas, and 2 + i the sprite file sprites[i] (a path under the data folder).
struct UiVertex {
  float x, y, u, v;
  std::uint8_t r, g, b, a;
  // The rounded rectangle this vertex belongs to, for the UI shader's signed distance (a half-size
  // of 0: no shape, the texture as it is): the vertex's offset from the shape's centre, the shape's
  // half-size, its corner radius, border width and edge softness, all in pixels, and the border's
  // colour.
  float sx = 0, sy = 0, hx = 0, hy = 0;
  float radius = 0, border = 0, soft = 0;
  std::uint8_t br = 0, bg = 0, bb = 0, ba = 0;
};

struct UiBatch {
  int texture = 0;
  int first = 0;  // vertex index; triangles
  int count = 0;
  // Rounded-rectangle triangles (a half-size over 0): the only ones that need the shape shader.
  bool shaped = false;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<UiBatch> batches;
  std::vector<std::string> sprites;

  // The texture number of a sprite file.
  int sprite(const std::string& path);

  void triangle(int texture, const UiVertex& a, const UiVertex& b, const UiVertex& c);
  void quad(int texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c);
  void rect(float x0, float y0, float x1, float y1, const Color& c) { quad(0, x0, y0, x1, y1, 0, 0, 1, 1, c); }
  bool empty() const { return vertices.empty(); }
};

// The shapes of objects marked static. The renderer places them in the world once and keeps them
// until `revision` changes, which it does whenever the set or any of its shapes does.
struct StaticGeometry {
  std::vector<RenderItem> items;
  std::uint64_t revision = 0;  // 0: not yet built
};

struct RenderFrame;
// The camera whose view the shadow map covers: the first with `shadowFocus`, else the first drawn;
// null with no camera.
const RenderCamera* shadowCamera(const RenderFrame& f);

struct RenderFrame {
  std::vector<RenderCamera> cameras;  // drawn in depth order
  std::vector<RenderItem> items;      // moving shapes, placed anew every frame
  StaticGeometry statics;
  std::vector<Billboard> billboards;
  Lighting lighting;
  UiDrawList ui;
};

// Counts of the last frame, for the benchmark and the inspector.
struct RenderStats {
  int drawCalls = 0;
  int itemsDrawn = 0;
  int itemsCulled = 0;
  int stateChanges = 0;  // program, texture and blend switches
  long long triangles = 0;  // of shapes, in every pass
  long long shadowTriangles = 0;  // of those, in the shadow pass
  int shadowTilesDrawn = 0;       // tiles of the cached shadow map drawn again
  long long vertices = 0;
};

}  // namespace mf::render

MF_ENUM(mf::render::Material, "Lit", "Unlit", "Transparent");
