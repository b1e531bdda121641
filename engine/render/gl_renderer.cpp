#include "engine/render/gl_renderer.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>

#include "engine/core/frame_notes.h"
#include "engine/core/log.h"
#include "engine/render/culling.h"
#include "engine/render/data_path.h"
#include "engine/render/detail.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/occlusion.h"
#include "engine/render/placement.h"
#include "engine/render/png_file.h"
#include "engine/render/render_math.h"
#include "engine/render/shadow_tiles.h"
#include "engine/render/static_batches.h"
#include "engine/render/warm_up.h"

namespace mf::render {
namespace {

#ifdef __EMSCRIPTEN__
// The page links for WebGL 2 only, which is OpenGL ES 3.0.
bool isDesktopGl() { return false; }
int glVersion() { return 30; }
bool hasCopyImage() { return false; }
void copyImageSubData(GLuint, int, int, GLuint, int, int, int, int) {}
// WebGL ignores texture swizzles, so the coverage atlas goes up as white texels with that alpha.
constexpr bool kSwizzleAtlas = false;
#else
bool isDesktopGl() { return epoxy_is_desktop_gl(); }
int glVersion() { return epoxy_gl_version(); }
// A texel copy between textures, where the context has one: Mesa's software renderer copies the
// cached shadow depth this way with one memory copy, measured faster than a framebuffer blit.
bool hasCopyImage() { return isDesktopGl() && (glVersion() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image")); }
void copyImageSubData(GLuint from, int sx, int sy, GLuint to, int dx, int dy, int w, int h) {
  glCopyImageSubData(from, GL_TEXTURE_2D, 0, sx, sy, 0, to, GL_TEXTURE_2D, 0, dx, dy, 0, w, h, 1);
}
constexpr bool kSwizzleAtlas = true;
#endif

// A camera's viewport under this many pixels tall draws with the coarse meshes.
constexpr float kCoarseViewportPixels = 256.0f;

// A linked program with its uniform locations, looked up once at link time.
struct Program {
  GLuint id = 0;
  GLint loc(const char* name) const { return glGetUniformLocation(id, name); }
};

struct MeshProgram : Program {
  GLint viewProj = -1, lightViewProj = -1, toSun = -1, sunColor = -1, ambient = -1, camPos = -1, fogColor = -1, fog = -1,
        shadowOn = -1, shadow = -1, shadowBias = -1;
  void locate() {
    viewProj = loc("uViewProj");
    lightViewProj = loc("uLightViewProj");
    toSun = loc("uToSun");
    sunColor = loc("uSunColor");
    ambient = loc("uAmbient");
    camPos = loc("uCamPos");
    fogColor = loc("uFogColor");
    fog = loc("uFog");
    shadowOn = loc("uShadowOn");
    shadow = loc("uShadow");
    shadowBias = loc("uShadowBias");
  }
};

struct DepthProgram : Program {
  GLint viewProj = -1;
  void locate() { viewProj = loc("uViewProj"); }
};

struct SkyProgram : Program {
  GLint invViewProj = -1, top = -1, horizon = -1, ground = -1, toSun = -1;
  void locate() {
    invViewProj = loc("uInvViewProj");
    top = loc("uTop");
    horizon = loc("uHorizon");
    ground = loc("uGround");
    toSun = loc("uToSun");
  }
};

struct BillboardProgram : Program {
  GLint viewProj = -1, right = -1, up = -1;
  void locate() {
    viewProj = loc("uViewProj");
    right = loc("uRight");
    up = loc("uUp");
  }
};

struct UiProgram : Program {
  GLint screen = -1, tex = -1;
  void locate() {
    screen = loc("uScreen");
    tex = loc("uTex");
  }
};

// A colour target with a depth buffer.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;

  void ensure(int w, int h) {
    if (fbo && w == width && h == height) return;
    if (!fbo) {
      glGenFramebuffers(1, &fbo);
      glGenRenderbuffers(1, &color);
      glGenRenderbuffers(1, &depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    width = w;
    height = h;
  }
  void release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    GLuint rbs[] = {color, depth};
    glDeleteRenderbuffers(2, rbs);
    *this = {};
  }
};

// World-space vertices in a buffer, and per pass the indices of what it sees: opaque first, then
// transparent, each drawn with one call.
struct Geometry {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::vector<std::uint32_t> solid, transparent;

  void create() {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<const void*>(offsetof(WorldVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex), reinterpret_cast<const void*>(offsetof(WorldVertex, r)));
  }
  void upload(const std::vector<WorldVertex>& vertices, GLenum usage) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WorldVertex)), vertices.data(), usage);
  }
  // Sends this pass's indices: solid ones, then transparent ones.
  void uploadIndices() {
    glBindVertexArray(vao);
    std::size_t n = solid.size() + transparent.size();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(std::uint32_t)), nullptr, GL_STREAM_DRAW);
    // No empty uploads: WebGL reads a length of 0 as "to the end of the source", which is the whole
    // of the page's memory.
    if (!solid.empty())
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(solid.size() * sizeof(std::uint32_t)), solid.data());
    if (!transparent.empty())
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(solid.size() * sizeof(std::uint32_t)),
                      static_cast<GLsizeiptr>(transparent.size() * sizeof(std::uint32_t)), transparent.data());
  }
  void draw(bool transparentOnes, RenderStats& stats) const {
    std::size_t first = transparentOnes ? solid.size() : 0, count = transparentOnes ? transparent.size() : solid.size();
    if (count == 0) return;
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(count / 3);
  }
  void release() {
    GLuint buffers[] = {vbo, ibo};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
  }
};

// The sun's light for one frame.
struct Light {
  Vec3 toSun;
  Mat4 viewProj;
  bool shadows = false;
  float biasScale = 1;  // of the shadow lookup's depth bias, for the map's depth range
};

// The shadow maps' depth runs this far each way along the light from where the cached map was
// placed, so that the frame map and the cached one share one depth scale while the view moves
// (24 bits over 2 km still tell a tenth of a millimetre apart). The lookup's bias was set for a
// range of four shadow distances, and is scaled to keep its size in metres.
constexpr float kDepthReach = 1000.0f;
// Past this drift of the view along the light, the depth range is placed afresh.
constexpr float kDepthDrift = 600.0f;
// A caster that has not changed for this many frames is drawn into the cached map.
constexpr int kSettleFrames = 30;

// From the world to the light's plane (x, y) and along it (z), the depth measured from `zOrigin`;
// over [x0, x0 + w) x [y0, y0 + h) of the plane.
Mat4 lightProjection(const Mat4& toLight, float x0, float y0, float w, float h, float zOrigin) {
  Mat4 view = toLight;
  view.m[14] = -zOrigin;
  return orthographic(x0, x0 + w, y0, y0 + h, -kDepthReach, kDepthReach) * view;
}

// The pieces of a run of `size` texels from `start` in a ring of `side` texels: (ring start,
// length) each, at most two.
int ringPieces(int start, int size, int side, std::array<std::array<int, 2>, 2>& out) {
  int from = ((start % side) + side) % side, first = std::min(size, side - from);
  out[0] = {from, first};
  out[1] = {0, size - first};
  return size > first ? 2 : 1;
}

}  // namespace

struct GlRenderer::Impl {
  std::string header;
  MeshProgram mesh;
  DepthProgram depth;
  SkyProgram sky;
  BillboardProgram billboard;
  UiProgram ui, uiPlain;
  ShapeMeshes meshes;
  Geometry moving, statics;
  GLuint skyVao = 0;
  GLuint quadVao = 0, quadVbo = 0, billboardVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint white = 0, atlas = 0;
  std::vector<std::uint8_t> atlasTexels;  // the atlas as white RGBA, where swizzles are not honoured
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  // The cached map of casters that keep still (shadow_tiles.h), and what it was drawn for: a
  // change of any of these forgets it.
  GLuint cacheFbo = 0, cacheTex = 0;
  int cacheSide = 0, maxTexture = 0;
  bool copyImage = false;  // copied by texels, else by a depth blit (OpenGL ES 3 and WebGL 2)
  ShadowTiles tiles;
  struct CacheKey {
    Vec3 toSun;
    float texel = 0;
    int size = 0;
    std::uint64_t statics = 0;
    bool operator==(const CacheKey&) const = default;
  } cacheKey;
  bool cacheValid = false;
  float depthOrigin = 0;  // light-space z the depth range is centred on
  // The newest change stamp seen by each of the last frames, to tell what has kept still.
  std::array<std::uint64_t, kSettleFrames> newestStamps{};
  std::uint64_t newestStamp = 0;
  long stampFrames = 0;
  std::vector<ShadowCaster> casterInfo;
  std::vector<std::uint32_t> casterItem;  // the frame item of each
  std::vector<std::uint8_t> overCache, pick;
  std::vector<TileRect> builds;
  Target full;   // the window's size: what is presented and read back, unless drawn to the window
  int outWidth = 0, outHeight = 0;  // the size of the frame being drawn, in pixels
  Target scene;  // the 3D passes at the render scale, when it is below 1
  std::map<std::string, GLuint> sprites;  // 0: could not be loaded, drawn plain

  // Moving shapes of this frame, and the static set last placed.
  std::vector<WorldVertex> movingVertices;
  std::vector<std::uint32_t> firstVertex;  // of each moving item
  std::vector<std::uint32_t> firstCasterVertex;  // of its shadow caster's mesh
  std::vector<std::uint8_t> lowDetail;     // of each moving item: placed with the coarse mesh
  std::vector<std::uint32_t> order;
  std::vector<float> depthKey;
  std::uint64_t staticRevision = 0;
  StaticBatches staticBatches;
  OcclusionMap occlusion;  // of the camera pass being drawn
  std::vector<float> billboardData;
  RenderFrame unbatched;  // with the static shapes among the moving ones
  std::uint32_t used = 0;  // the draw kinds drawn at least once (bits of DrawKind)

  // A software rasteriser compiles a program's code for each kind of state on its first draw
  // with it: the frame log notes each kind once, so a slow frame shows what was new in it.
  enum DrawKind : std::uint32_t { kShadow = 1, kOpaque = 2, kSky = 4, kTransparent = 8, kBillboard = 16, kUiPlain = 32, kUiText = 64, kUiSprite = 128, kUpscale = 256 };
  void drawing(DrawKind kind, const char* name) {
    if (used & kind) return;
    used |= kind;
    if (frame_notes::recording()) frame_notes::add(std::string("first draw: ") + name);
  }

  // ---- set-up ----

  GLuint compile(GLenum type, const char* body, std::string& error) {
    GLuint s = glCreateShader(type);
    std::string src = header + body;
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      error = std::string("shader does not compile: ") + log;
    }
    return s;
  }

  template <typename P>
  void link(P& p, const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error), f = compile(GL_FRAGMENT_SHADER, fs, error);
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok && error.empty()) {
      char log[1024] = {};
      glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
      error = std::string("shader does not link: ") + log;
    }
    if (ok) p.locate();
  }

  void makeBuffers() {
    meshes = buildShapeMeshes();
    moving.create();
    statics.create();
    glGenVertexArrays(1, &skyVao);

    // Billboards: one quad, instanced.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &billboardVbo);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<const void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, sx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, radius)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, br)));
    glBindVertexArray(0);
  }

  void makeTextures() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t one[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, one);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &atlas);
    glBindTexture(GL_TEXTURE_2D, atlas);
    if (kSwizzleAtlas) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
      // The atlas holds coverage only: read it as white with that alpha, like any sprite.
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, static_cast<GLenum>(GL_TEXTURE_SWIZZLE_R + i), swizzle[i]);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  // The shadow map, made again when its size changes.
  void ensureShadowMap(int size) {
    if (size == shadowSize) return;
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    shadowTex = shadowFbo = 0;
    shadowSize = size;
    if (size <= 0) return;
    makeDepthTarget(size, true, shadowTex, shadowFbo);
  }

  // A depth texture of `side` texels and a framebuffer that draws into it. `sampled`: read by the
  // shadow lookups (filtered and compared), else only copied from, which needs the same format.
  static void makeDepthTarget(int side, bool sampled, GLuint& tex, GLuint& fbo) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    const GLint filter = sampled ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (sampled) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  GLuint spriteTexture(const std::string& path) {
    auto it = sprites.find(path);
    if (it != sprites.end()) return it->second ? it->second : white;
    frame_notes::Timed t("sprite loaded", 0);
    GLuint tex = 0;
    Image img;
    std::string error;
    if (!safeDataPath(path)) {
      log::line("render: sprite \"" + path + "\" is not a path inside the data folder; drawn plain");
    } else if (!readPng(dataDir() + "/" + path, img, error)) {
      log::line("render: " + error + "; the sprite is drawn plain");
    } else {
      glGenTextures(1, &tex);
      glBindTexture(GL_TEXTURE_2D, tex);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    sprites[path] = tex;
    return tex ? tex : white;
  }

  // ---- placing shapes ----

  // What a shape casts its shadow with: the coarse mesh it is drawn with when far, else its caster
  // mesh, fewer triangles than the full one for a silhouette that differs by a texel or so.
  static const MeshData& casterMesh(const ShapeMesh& shape, bool low) { return low ? shape.low : shape.caster; }

  // Moving shapes, every frame. Those that the main camera sees only a few pixels across (in a
  // target `targetHeight` tall) take the coarse mesh. `casters`: some pass of the frame may draw the caster meshes, so place them too.
  void placeMoving(const RenderFrame& f, bool casters, int targetHeight) {
    movingVertices.clear();
    firstVertex.resize(f.items.size());
    firstCasterVertex.resize(f.items.size());
    lowDetail.assign(f.items.size(), 0);
    const DetailJudge judge = DetailJudge::of(f, targetHeight);
    for (std::size_t i = 0; i < f.items.size(); ++i) {
      const RenderItem& it = f.items[i];
      const ShapeMesh& shape = meshes[static_cast<std::size_t>(it.mesh)];
      const float* w = it.world.m;
      lowDetail[i] = judge.coarse({w[12], w[13], w[14]}, shape.radius * maxScale(it.world));
      firstVertex[i] = static_cast<std::uint32_t>(movingVertices.size());
      placeShape(it, lowDetail[i] ? shape.low : shape.data, movingVertices);
      // The shadow map takes a coarser mesh where the camera has the full one (see casterMesh).
      firstCasterVertex[i] = firstVertex[i];
      if (casters && !lowDetail[i] && !shape.casterIsData()) {
        firstCasterVertex[i] = static_cast<std::uint32_t>(movingVertices.size());
        placeShape(it, shape.caster, movingVertices);
      }
    }
    moving.upload(movingVertices, GL_STREAM_DRAW);
  }

  // Static shapes, once per change of their set.
  void placeStatics(const StaticGeometry& s) {
    if (s.revision == staticRevision) return;
    frame_notes::Timed t("static geometry placed", 0);
    staticRevision = s.revision;
    staticBatches = StaticBatches::build(s.items, meshes);
    statics.upload(staticBatches.vertices, GL_STATIC_DRAW);
  }

  // The moving shapes `view` sees, opaque ones near to far, then transparent ones; `coarse` takes
  // their caster meshes, placed already for the shadow map. `hidden`: what lies behind it is left out.
  // `only`: just the items marked in it.
  void selectMoving(const RenderFrame& f, const CullView& view, bool casters, bool coarse, const OcclusionMap* hidden,
                    RenderStats& stats, const std::vector<std::uint8_t>* only = nullptr) {
    order.clear();
    depthKey.resize(f.items.size());
    for (std::uint32_t i = 0; i < f.items.size(); ++i) {
      if (only && !(*only)[i]) continue;
      const RenderItem& it = f.items[i];
      // What glows gives light and casts no shadow: a flash, a lamp, a visor.
      if (casters && it.material == Material::Unlit) continue;
      const float* m = it.world.m;
      float r = meshes[static_cast<std::size_t>(it.mesh)].radius * maxScale(it.world), dist = 0;
      if (!view.sees({m[12], m[13], m[14]}, r, dist) || !view.bigEnough(r, dist) ||
          (hidden && hidden->hides(it.world, it.mesh == Primitive::Capsule ? 1.0f : 0.5f))) {
        if (!casters) ++stats.itemsCulled;
        continue;
      }
      depthKey[i] = dist;
      order.push_back(i);
    }
    // Near to far, so that the depth test spares the pixel shader most of what lies behind.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return depthKey[a] < depthKey[b]; });
    moving.solid.clear();
    moving.transparent.clear();
    for (std::uint32_t i : order) {
      const RenderItem& it = f.items[i];
      const ShapeMesh& shape = meshes[static_cast<std::size_t>(it.mesh)];
      const MeshData& mesh = coarse ? casterMesh(shape, lowDetail[i]) : lowDetail[i] ? shape.low : shape.data;
      const std::uint32_t first = coarse ? firstCasterVertex[i] : firstVertex[i];
      auto& out = !casters && it.material == Material::Transparent ? moving.transparent : moving.solid;
      for (std::uint32_t index : mesh.indices) out.push_back(first + index);
      if (!casters) stats.vertices += static_cast<long long>(mesh.vertices.size());
    }
    if (!casters) stats.itemsDrawn += static_cast<int>(order.size());
  }

  // Both kinds of geometry for one pass, sent to GL; `only` marks the moving shapes to take, and
  // with `withStatics` false the static cells are left out.
  void select(const RenderFrame& f, const CullView& view, bool casters, bool coarse, const OcclusionMap* hidden, RenderStats& stats,
              const std::vector<std::uint8_t>* only = nullptr, bool withStatics = true) {
    selectMoving(f, view, casters, coarse, hidden, stats, only);
    statics.solid.clear();
    statics.transparent.clear();
    if (withStatics) staticBatches.select(view, casters, coarse, hidden, statics.solid, statics.transparent, stats);
    moving.uploadIndices();
    statics.uploadIndices();
  }

  // ---- passes ----

  // Whether the frame's shadow pass can run at all, before its shapes are placed.
  static bool mayCastShadows(const RenderFrame& f, int size) { return f.lighting.shadows && size > 0 && shadowCamera(f); }

  // In a view this small, such as the minimap, a bevel or a curve's extra segments are under a
  // pixel: the coarse meshes draw the same picture with fewer triangles. `targetHeight`: of the
  // target the 3D passes draw into, at the render scale.
  static bool coarseView(const RenderCamera& cam, int targetHeight) {
    return cam.viewport.height * static_cast<float>(targetHeight) < kCoarseViewportPixels;
  }

  // Depth from the sun, in a square around the first camera's view. With `cache`, the casters
  // that keep still come from the cached map and only the others are drawn.
  Light shadowPass(const RenderFrame& f, int size, bool cache, RenderStats& stats) {
    const Lighting& L = f.lighting;
    Light light;
    light.toSun = (-L.sunDirection).normalized();
    if (light.toSun.lengthSquared() == 0) light.toSun = Vec3::up();
    const RenderCamera* focus = shadowCamera(f);
    light.shadows = mayCastShadows(f, size) && !(f.items.empty() && staticBatches.cells.empty());
    if (!light.shadows) return light;
    const RenderCamera& cam = *focus;
    Vec3 forward{cam.view.m[2], cam.view.m[6], cam.view.m[10]};
    float D = std::max(1.0f, L.shadowDistance);
    Vec3 centre = cam.position + forward * (D * 0.5f);
    Mat4 toLight = lookAtView(light.toSun, Vec3{});
    toLight.m[12] = toLight.m[13] = toLight.m[14] = 0;
    const float texel = 2 * D / static_cast<float>(size);
    const Vec4 c = transform4(toLight, centre);
    // The square starts on a whole texel of the light's plane, so the shadow edges do not crawl
    // as the camera moves, and a cached texel is the one this frame would draw.
    const int gx = static_cast<int>(std::lround(c.x / texel)) - size / 2, gy = static_cast<int>(std::lround(c.y / texel)) - size / 2;
    cache = cache && prepareCache(light.toSun, texel, size, c.z);
    if (!cache) depthOrigin = c.z;
    const float side = static_cast<float>(size) * texel;
    light.viewProj = lightProjection(toLight, static_cast<float>(gx) * texel, static_cast<float>(gy) * texel, side, side, depthOrigin);
    light.biasScale = (4 * D - 0.1f) / (2 * kDepthReach);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depth.id);
    drawing(kShadow, "shadow depth");
    ++stats.stateChanges;
    const long long before = stats.triangles;
    // Casters under a few shadow-map texels make no shadow worth the vertices.
    const float perMetre = 1.0f / texel, minTexels = 2.5f;
    bool fromCache = false;
    if (cache) {
      const std::uint64_t settled = settledStamp(f);
      fromCache = planCasters(f, toLight, texel, minTexels, settled, gx, gy, size);
      drawCachedTiles(f, toLight, texel, settled, centre, perMetre, minTexels, stats);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, size, size);
    if (fromCache) copyCached(gx, gy, size);
    else glClear(GL_DEPTH_BUFFER_BIT);
    glUniformMatrix4fv(depth.viewProj, 1, GL_FALSE, light.viewProj.m);
    select(f, CullView(light.viewProj, centre, 1e30f, perMetre, true, minTexels), true, true, nullptr, stats, fromCache ? &pick : nullptr, !fromCache);
    moving.draw(false, stats);
    statics.draw(false, stats);
    stats.shadowTriangles = stats.triangles - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    return light;
  }

  // The cached map for this light, texel and size, made or forgotten as they change; false when
  // it cannot be had (a ring too large for a texture).
  bool prepareCache(Vec3 toSun, float texel, int size, float depthAt) {
    // Tiles of an eighth of the map, and the ring a tile wider than the map on each side beyond
    // the one it may straddle: the strip that comes into range is drawn ahead of need.
    const int tile = std::max(8, size / 8), count = (size + tile - 1) / tile + 3;
    const int side = tile * count;
    if (!maxTexture) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    if (side > maxTexture) return false;
    const CacheKey key{toSun, texel, size, staticRevision};
    if (!cacheValid || !(key == cacheKey) || std::fabs(depthAt - depthOrigin) > kDepthDrift) {
      cacheKey = key;
      cacheValid = true;
      depthOrigin = depthAt;
      tiles.reset(tile, count, texel);
    }
    if (side != cacheSide) {
      if (cacheTex) glDeleteTextures(1, &cacheTex);
      if (cacheFbo) glDeleteFramebuffers(1, &cacheFbo);
      cacheSide = side;
      makeDepthTarget(side, false, cacheTex, cacheFbo);
      tiles.reset(tile, count, texel);
    }
    return true;
  }

  // The newest change stamp of the frame some frames ago: a shape whose stamp is no newer has
  // kept still since.
  std::uint64_t settledStamp(const RenderFrame& f) {
    for (const RenderItem& it : f.items) newestStamp = std::max(newestStamp, it.changed);
    const std::size_t at = static_cast<std::size_t>(stampFrames % kSettleFrames);
    const std::uint64_t settled = stampFrames >= kSettleFrames ? newestStamps[at] : 0;
    newestStamps[at] = newestStamp;
    ++stampFrames;
    return settled;
  }

  // Every shape that can cast as the tiles see it, their plan for the frame, and `pick`: the
  // shapes this frame draws over the cached map. False while the map's tiles are not all drawn.
  bool planCasters(const RenderFrame& f, const Mat4& toLight, float texel, float minTexels, std::uint64_t settled, int gx,
                   int gy, int size) {
    casterInfo.clear();
    casterItem.clear();
    for (std::uint32_t i = 0; i < f.items.size(); ++i) {
      const RenderItem& it = f.items[i];
      if (it.material == Material::Unlit) continue;
      const ShapeMesh& shape = meshes[static_cast<std::size_t>(it.mesh)];
      const float r = shape.radius * maxScale(it.world);
      if (!(r >= minTexels * texel)) continue;
      const Vec4 q = transform4(toLight, {it.world.m[12], it.world.m[13], it.world.m[14]});
      const MeshData& mesh = casterMesh(shape, lowDetail[i]);
      casterInfo.push_back({q.x, q.y, r, it.changed, static_cast<std::uint32_t>(mesh.indices.size() / 3)});
      casterItem.push_back(i);
    }
    const bool complete = tiles.plan(casterInfo, gx, gy, size, settled, builds, overCache);
    pick.assign(f.items.size(), 0);
    for (std::size_t k = 0; k < casterItem.size(); ++k) pick[casterItem[k]] = overCache[k];
    return complete;
  }

  // The tiles the plan asks for, each drawn with every settled caster over it.
  void drawCachedTiles(const RenderFrame& f, const Mat4& toLight, float texel, std::uint64_t settled, Vec3 centre,
                       float perMetre, float minTexels, RenderStats& stats) {
    if (builds.empty()) return;
    std::vector<std::uint8_t>& still = overCache;  // reused: the plan's flags are in `pick` now
    still.assign(f.items.size(), 0);
    for (std::uint32_t i = 0; i < f.items.size(); ++i) still[i] = f.items[i].changed != 0 && f.items[i].changed <= settled;
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo);
    glEnable(GL_SCISSOR_TEST);
    const int tile = tiles.tileTexels(), count = tiles.count();
    for (const TileRect& r : builds) {
      const int x = (((r.x0 % count) + count) % count) * tile, y = (((r.y0 % count) + count) % count) * tile;
      const int w = (r.x1 - r.x0) * tile, h = (r.y1 - r.y0) * tile;
      glViewport(x, y, w, h);
      glScissor(x, y, w, h);
      glClear(GL_DEPTH_BUFFER_BIT);
      const Mat4 viewProj = lightProjection(toLight, static_cast<float>(r.x0 * tile) * texel, static_cast<float>(r.y0 * tile) * texel,
                                            static_cast<float>(w) * texel, static_cast<float>(h) * texel, depthOrigin);
      glUniformMatrix4fv(depth.viewProj, 1, GL_FALSE, viewProj.m);
      select(f, CullView(viewProj, centre, 1e30f, perMetre, true, minTexels), true, true, nullptr, stats, &still, true);
      moving.draw(false, stats);
      statics.draw(false, stats);
    }
    glDisable(GL_SCISSOR_TEST);
    for (const TileRect& r : builds) stats.shadowTilesDrawn += (r.x1 - r.x0) * (r.y1 - r.y0);
    if (frame_notes::recording()) frame_notes::add("shadow tiles drawn: " + std::to_string(stats.shadowTilesDrawn));
  }

  // The frame map's square of the cached ring into the bound frame map: up to four pieces where
  // it crosses the ring's seams.
  void copyCached(int gx, int gy, int size) {
    std::array<std::array<int, 2>, 2> xs{}, ys{};
    const int nx = ringPieces(gx, size, cacheSide, xs), ny = ringPieces(gy, size, cacheSide, ys);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cacheFbo);
    for (int j = 0, dy = 0; j < ny; dy += ys[static_cast<std::size_t>(j)][1], ++j)
      for (int i = 0, dx = 0; i < nx; dx += xs[static_cast<std::size_t>(i)][1], ++i) {
        const auto [sx, w] = xs[static_cast<std::size_t>(i)];
        const auto [sy, h] = ys[static_cast<std::size_t>(j)];
        if (copyImage) copyImageSubData(cacheTex, sx, sy, shadowTex, dx, dy, w, h);
        else glBlitFramebuffer(sx, sy, sx + w, sy + h, dx, dy, dx + w, dy + h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
      }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  }

  void useMeshProgram(const RenderFrame& f, const RenderCamera& cam, const Mat4& viewProj, const Light& light, RenderStats& stats) {
    const Lighting& L = f.lighting;
    glUseProgram(mesh.id);
    ++stats.stateChanges;
    glUniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, viewProj.m);
    glUniformMatrix4fv(mesh.lightViewProj, 1, GL_FALSE, light.viewProj.m);
    glUniform3f(mesh.toSun, light.toSun.x, light.toSun.y, light.toSun.z);
    glUniform3f(mesh.sunColor, L.sunColor.r, L.sunColor.g, L.sunColor.b);
    glUniform3f(mesh.ambient, L.ambient.r, L.ambient.g, L.ambient.b);
    glUniform3f(mesh.camPos, cam.position.x, cam.position.y, cam.position.z);
    Color fog = cam.sky ? L.skyHorizon : cam.clear;
    glUniform3f(mesh.fogColor, fog.r, fog.g, fog.b);
    float fogEnd = std::min(L.fogEnd, cam.farClip);
    glUniform3f(mesh.fog, std::min(L.fogStart, fogEnd * 0.8f), fogEnd, L.fog ? 1.0f : 0.0f);
    glUniform1f(mesh.shadowOn, light.shadows ? 1.0f : 0.0f);
    glUniform2f(mesh.shadowBias, 0.0015f * light.biasScale, 0.003f * light.biasScale);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glUniform1i(mesh.shadow, 0);
  }

  // The sky goes after the opaque shapes, behind them, so that only the pixels they leave
  // uncovered run its shader.
  void skyPass(const RenderFrame& f, const Mat4& viewProj, const Light& light, RenderStats& stats) {
    const Lighting& L = f.lighting;
    glUseProgram(sky.id);
    drawing(kSky, "sky");
    ++stats.stateChanges;
    glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, inverse(viewProj).m);
    glUniform3f(sky.top, L.skyTop.r, L.skyTop.g, L.skyTop.b);
    glUniform3f(sky.horizon, L.skyHorizon.r, L.skyHorizon.g, L.skyHorizon.b);
    glUniform3f(sky.ground, L.groundHorizon.r, L.groundHorizon.g, L.groundHorizon.b);
    glUniform3f(sky.toSun, light.toSun.x, light.toSun.y, light.toSun.z);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
  }

  void billboardPass(const RenderFrame& f, const RenderCamera& cam, const Mat4& viewProj, RenderStats& stats) {
    billboardData.clear();
    for (const Billboard& b : f.billboards)
      billboardData.insert(billboardData.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g, b.color.b, b.color.a});
    glUseProgram(billboard.id);
    drawing(kBillboard, "billboards");
    ++stats.stateChanges;
    glUniformMatrix4fv(billboard.viewProj, 1, GL_FALSE, viewProj.m);
    // The camera's right and up axes in world space are the view matrix's first two rows.
    glUniform3f(billboard.right, cam.view.m[0], cam.view.m[4], cam.view.m[8]);
    glUniform3f(billboard.up, cam.view.m[1], cam.view.m[5], cam.view.m[9]);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardData.size() * sizeof(float)), billboardData.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(f.billboards.size()));
    ++stats.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // One camera into its viewport of the bound target of `width` x `height`.
  void cameraPass(const RenderFrame& f, const RenderCamera& cam, const Light& light, int width, int height, RenderStats& stats) {
    int vx = static_cast<int>(std::lround(cam.viewport.x * static_cast<float>(width)));
    int vy = static_cast<int>(std::lround(cam.viewport.y * static_cast<float>(height)));
    int vw = static_cast<int>(std::lround(cam.viewport.width * static_cast<float>(width)));
    int vh = static_cast<int>(std::lround(cam.viewport.height * static_cast<float>(height)));
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    glClearColor(cam.clear.r, cam.clear.g, cam.clear.b, 1);
    glClear(GL_DEPTH_BUFFER_BIT | (cam.sky ? 0 : GL_COLOR_BUFFER_BIT));
    Mat4 viewProj = cam.proj * cam.view;
    const CullView view = cameraView(cam, f.lighting, height);
    // What the large boxes in front hide is not sent (the minimap, seen from above, hides little).
    const bool small = coarseView(cam, height);
    // The map is as fine at every render scale (in window pixels), so that a lower quality step
    // never leaves out less.
    if (!small)
      occlusion.build(f, cam, view, static_cast<int>(std::lround(cam.viewport.width * static_cast<float>(outWidth))),
                      static_cast<int>(std::lround(cam.viewport.height * static_cast<float>(outHeight))));
    select(f, view, false, small, small ? nullptr : &occlusion, stats);

    bool opaque = !moving.solid.empty() || !statics.solid.empty();
    bool transparent = !moving.transparent.empty() || !statics.transparent.empty();
    if (opaque) {
      useMeshProgram(f, cam, viewProj, light, stats);
      drawing(kOpaque, "opaque shapes");
      moving.draw(false, stats);
      statics.draw(false, stats);
    }
    if (cam.sky) skyPass(f, viewProj, light, stats);
    if (transparent) {
      useMeshProgram(f, cam, viewProj, light, stats);
      drawing(kTransparent, "transparent shapes");
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      moving.draw(true, stats);
      statics.draw(true, stats);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    if (!f.billboards.empty()) billboardPass(f, cam, viewProj, stats);
  }

  // Only the rows of the atlas that changed go up: a whole upload took 0.2 to 3.4 ms on the frame
  // that first showed a glyph.
  void uploadAtlasRows(GlyphAtlas& glyphs) {
    frame_notes::Timed t("glyph atlas uploaded", 0);
    const GlyphAtlas::Rows rows = glyphs.dirtyRows();
    const std::size_t first = static_cast<std::size_t>(rows.first) * GlyphAtlas::kSize;
    const std::size_t count = static_cast<std::size_t>(rows.count) * GlyphAtlas::kSize;
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (kSwizzleAtlas) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, GlyphAtlas::kSize, rows.count, GL_RED, GL_UNSIGNED_BYTE, glyphs.pixels() + first);
    } else {
      const std::uint8_t* coverage = glyphs.pixels() + first;
      atlasTexels.resize(count * 4);
      for (std::size_t i = 0; i < count; ++i) {
        std::memset(&atlasTexels[i * 4], 255, 3);
        atlasTexels[i * 4 + 3] = coverage[i];
      }
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, GlyphAtlas::kSize, rows.count, GL_RGBA, GL_UNSIGNED_BYTE, atlasTexels.data());
    }
    glyphs.clearDirty();
  }

  // The UI, over everything, at the window's full resolution.
  void uiPass(const UiDrawList& list, GlyphAtlas& glyphs, int width, int height, RenderStats& stats) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiProgram* p : {&uiPlain, &ui}) {
      glUseProgram(p->id);
      glUniform2f(p->screen, static_cast<float>(width), static_cast<float>(height));
      glUniform1i(p->tex, 0);
    }
    const UiProgram* using_ = &ui;
    ++stats.stateChanges;
    glActiveTexture(GL_TEXTURE0);
    if (glyphs.dirty()) uploadAtlasRows(glyphs);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(), GL_STREAM_DRAW);
    int bound = -1;
    for (const UiBatch& b : list.batches) {
      if (const UiProgram* want = b.shaped ? &ui : &uiPlain; want != using_) {
        using_ = want;
        glUseProgram(want->id);
        ++stats.stateChanges;
      }
      if (b.texture != bound) {
        bound = b.texture;
        if (bound == 0) drawing(kUiPlain, "ui, plain");
        else if (bound == 1) drawing(kUiText, "ui, text");
        else drawing(kUiSprite, "ui, sprite");
        std::size_t sprite = static_cast<std::size_t>(std::max(0, bound - 2));
        glBindTexture(GL_TEXTURE_2D, bound == 0                       ? white
                                     : bound == 1                     ? atlas
                                     : sprite < list.sprites.size() ? spriteTexture(list.sprites[sprite])
                                                                      : white);
        ++stats.stateChanges;
      }
      glDrawArrays(GL_TRIANGLES, b.first, b.count);
      ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
  bool es = !isDesktopGl();
  int version = glVersion();
  if ((es && version < 30) || (!es && version < 33)) {
    error_ = "OpenGL 3.3 or OpenGL ES 3.0 is needed, found version " + std::to_string(version / 10) + "." + std::to_string(version % 10);
    return;
  }
  impl_->header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string rendererName = name ? name : "";
  for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (rendererName.find(cpu) != std::string::npos) software_ = true;
  Impl& d = *impl_;
  d.link(d.mesh, shaders::kMeshVs, shaders::kMeshFs, error_);
  d.link(d.depth, shaders::kDepthVs, shaders::kDepthFs, error_);
  d.link(d.sky, shaders::kSkyVs, shaders::kSkyFs, error_);
  d.link(d.billboard, shaders::kBillboardVs, shaders::kBillboardFs, error_);
  d.link(d.ui, shaders::kUiVs, shaders::kUiFs, error_);
  d.link(d.uiPlain, shaders::kUiVs, shaders::kUiPlainFs, error_);
  if (!error_.empty()) return;
  d.makeBuffers();
  d.makeTextures();
  d.copyImage = hasCopyImage();
}

GlRenderer::~GlRenderer() {
  Impl& d = *impl_;
  for (Program* p : std::initializer_list<Program*>{&d.mesh, &d.depth, &d.sky, &d.billboard, &d.ui, &d.uiPlain})
    if (p->id) glDeleteProgram(p->id);
  if (!ok()) return;
  d.moving.release();
  d.statics.release();
  GLuint buffers[] = {d.quadVbo, d.billboardVbo, d.uiVbo};
  glDeleteBuffers(3, buffers);
  GLuint arrays[] = {d.skyVao, d.quadVao, d.uiVao};
  glDeleteVertexArrays(3, arrays);
  GLuint textures[] = {d.white, d.atlas};
  glDeleteTextures(2, textures);
  d.ensureShadowMap(0);
  if (d.cacheTex) glDeleteTextures(1, &d.cacheTex);
  if (d.cacheFbo) glDeleteFramebuffers(1, &d.cacheFbo);
  for (auto& [path, tex] : d.sprites)
    if (tex) glDeleteTextures(1, &tex);
  d.full.release();
  d.scene.release();
}

void GlRenderer::copyShadowsByBlit() { impl_->copyImage = false; }

void GlRenderer::setOptions(const RenderOptions& options) {
  options_ = options;
  options_.renderScale = std::clamp(options.renderScale, 0.25f, 1.0f);
  options_.shadowMapSize = std::clamp(options.shadowMapSize, 0, 4096);
}

void GlRenderer::draw(const RenderFrame& f, GlyphAtlas& atlas, int width, int height) {
  stats_ = {};
  if (!ok() || width <= 0 || height <= 0) return;
  Impl& d = *impl_;
  // The frame's own target, or the window's back buffer (framebuffer 0).
  GLuint out = 0;
  if (toWindow_) {
    if (d.full.fbo) d.full.release();
  } else {
    d.full.ensure(width, height);
    out = d.full.fbo;
  }
  d.outWidth = width;
  d.outHeight = height;
  drawnToWindow_ = toWindow_;
  // The 3D passes draw into a smaller target when the render scale asks for one.
  const bool scaled = options_.renderScale < 1.0f;
  int sw = width, sh = height;
  if (scaled) {
    sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * options_.renderScale)));
    sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * options_.renderScale)));
    d.scene.ensure(sw, sh);
  } else if (d.scene.fbo) {
    d.scene.release();
  }
  // With shadows off a one-texel map stays bound, so the shadow sampler always has a depth texture.
  d.ensureShadowMap(std::max(1, options_.shadowMapSize));

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  const RenderFrame* frame = &f;
  if (!options_.staticBatches && !f.statics.items.empty()) {
    d.unbatched = f;
    d.unbatched.items.insert(d.unbatched.items.end(), f.statics.items.begin(), f.statics.items.end());
    d.unbatched.statics = {};
    frame = &d.unbatched;
  }
  // The caster meshes are drawn by the shadow pass and by small views only.
  const bool casters = Impl::mayCastShadows(*frame, options_.shadowMapSize) ||
                       std::any_of(f.cameras.begin(), f.cameras.end(), [&](const RenderCamera& c) { return Impl::coarseView(c, sh); });
  // Detail is judged in the pixels the 3D view really has, so a lower render scale also draws
  // coarser meshes and fewer small shapes.
  d.placeMoving(*frame, casters, sh);
  d.placeStatics(frame->statics);
  Light light = d.shadowPass(*frame, options_.shadowMapSize, options_.shadowCache, stats_);

  glBindFramebuffer(GL_FRAMEBUFFER, scaled ? d.scene.fbo : out);
  glViewport(0, 0, sw, sh);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  for (const RenderCamera& cam : f.cameras) d.cameraPass(*frame, cam, light, sw, sh, stats_);
  glDisable(GL_SCISSOR_TEST);
  if (scaled) {
    d.drawing(Impl::kUpscale, "upscale");
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, out);
  }
  if (!f.ui.empty()) d.uiPass(f.ui, atlas, width, height, stats_);
  glBindVertexArray(0);
}

void GlRenderer::warmUp(GlyphAtlas& atlas, int width, int height, const std::vector<RenderOptions>& steps) {
  if (!ok() || width <= 0 || height <= 0) return;
  Impl& d = *impl_;
  const auto start = std::chrono::steady_clock::now();
  // A small mipmapped texture stands in for a sprite, so the sprite path is warmed without a file.
  GLuint sprite = 0;
  const std::uint8_t texels[4 * 4 * 4] = {};
  glGenTextures(1, &sprite);
  glBindTexture(GL_TEXTURE_2D, sprite);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const std::string spriteKey(kWarmUpSprite);
  d.sprites[spriteKey] = sprite;

  const RenderFrame frame = warmUpFrame(width, height);
  const RenderOptions kept = options_;
  for (const RenderOptions& step : steps) {
    setOptions(step);
    draw(frame, atlas, width, height);
    present(width, height);
  }
  setOptions(kept);

  // Nothing of the warm-up may show or stay: the drawn frame is cleared, the stand-in sprite goes,
  // and the first real frame places its shapes and static set afresh.
  glBindFramebuffer(GL_FRAMEBUFFER, toWindow_ ? 0 : d.full.fbo);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  d.sprites.erase(spriteKey);
  glDeleteTextures(1, &sprite);
  d.staticRevision = 0;
  d.cacheValid = false;
  d.newestStamps = {};
  d.newestStamp = 0;
  d.stampFrames = 0;
  stats_ = {};
  glFinish();
  log::line("render: warmed up in " + std::to_string(std::lround(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count())) + " ms");
}

void GlRenderer::present(int width, int height) {
  Impl& d = *impl_;
  if (!ok() || drawnToWindow_ || !d.full.fbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.full.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, d.full.width, d.full.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  Impl& d = *impl_;
  if (!ok() || (drawnToWindow_ ? d.outWidth <= 0 : !d.full.fbo)) return false;
  width = drawnToWindow_ ? d.outWidth : d.full.width;
  height = drawnToWindow_ ? d.outHeight : d.full.height;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawnToWindow_ ? 0 : d.full.fbo);
  if (drawnToWindow_) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  rgba.resize(raw.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<std::size_t>(y) * row], &raw[static_cast<std::size_t>(height - 1 - y) * row], row);
  return true;
}

}  // namespace mf::render
