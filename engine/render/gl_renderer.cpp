#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>

#include "engine/core/log.h"
#include "engine/render/data_path.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/png_file.h"
#include "engine/render/render_math.h"

namespace mf::render {
namespace {

constexpr int kShadowSize = 1024;

// A shape's vertex once placed in the world. The software renderer pays per instance drawn far more
// than per vertex, so shapes are placed on the CPU once a frame into one buffer, and every pass
// draws its visible shapes from it with one call per material.
struct WorldVertex {
  float x, y, z;
  float nx, ny, nz, unlit;
  std::uint8_t r, g, b, a;
};

// Shader bodies use only what GLSL 3.30 and GLSL ES 3.00 share; the header is picked at run time.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aNormal;  // w: 1 for shapes that glow instead of taking light
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vUnlit;
void main() {
  vNormal = aNormal.xyz;
  vUnlit = aNormal.w;
  vWorld = aPos;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kMeshFs = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vUnlit;
uniform mat4 uLightViewProj;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform float uShadowOn;
uniform highp sampler2DShadow uShadow;
out vec4 fragColor;
float shadow(float ndl) {
  // The light's projection is orthographic: no divide, and done here rather than per vertex,
  // since vertices are the software renderer's scarce resource and pixels are spread over cores.
  vec3 p = (uLightViewProj * vec4(vWorld, 1.0)).xyz * 0.5 + 0.5;
  if (uShadowOn < 0.5 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.003 * (1.0 - ndl);
  // One tap: the linear filter of a depth-compare sampler already blends four texels.
  return texture(uShadow, vec3(p.xy, p.z - bias));
}
void main() {
  vec3 n = normalize(vNormal);
  vec3 c = vColor.rgb;
  if (vUnlit < 0.5) {
    float ndl = max(dot(n, uToSun), 0.0);
    vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
    // Faces turned from the sun need no shadow lookup.
    float lit = ndl > 0.0 ? ndl * shadow(ndl) : 0.0;
    c = vColor.rgb * (ambient + uSunColor * lit);
  }
  float d = distance(vWorld, uCamPos);
  float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;
  fragColor = vec4(mix(c, uFogColor, f), vColor.a);
}
)";

const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* kSkyVs = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
  float sun = pow(max(dot(dir, uToSun), 0.0), 400.0);
  fragColor = vec4(c + vec3(1.0, 0.95, 0.8) * sun, 1.0);
}
)";

const char* kBillboardVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 p = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
  vUv = aCorner * 2.0;
  vColor = iColor;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kBillboardFs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float a = 1.0 - smoothstep(0.5, 1.0, length(vUv));
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

struct Program {
  GLuint id = 0;
  GLint loc(const char* name) const { return glGetUniformLocation(id, name); }
};

struct Mesh {
  MeshData data;
  MeshData low;  // for shapes a few pixels across
  float radius = 1;
};

struct Plane {
  float a, b, c, d;
};

std::array<Plane, 6> frustumPlanes(const Mat4& vp) {
  auto row = [&](int r) { return std::array<float, 4>{vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  std::array<Plane, 6> p;
  for (int i = 0; i < 6; ++i) {
    const auto& o = i < 2 ? r0 : i < 4 ? r1 : r2;
    float s = (i % 2 == 0) ? 1.0f : -1.0f;
    Plane q{r3[0] + s * o[0], r3[1] + s * o[1], r3[2] + s * o[2], r3[3] + s * o[3]};
    float len = std::sqrt(q.a * q.a + q.b * q.b + q.c * q.c);
    if (len > 0) q = {q.a / len, q.b / len, q.c / len, q.d / len};
    p[static_cast<std::size_t>(i)] = q;
  }
  return p;
}

}  // namespace

struct GlRenderer::Impl {
  std::string header;
  Program mesh, depth, sky, billboard, ui;
  std::array<Mesh, kPrimitiveCount> meshes;
  GLuint worldVao = 0, worldVbo = 0, worldIbo = 0;
  GLuint skyVao = 0;
  GLuint quadVao = 0, quadVbo = 0, billboardVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint white = 0, atlas = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  GLuint fbo = 0, colorRb = 0, depthRb = 0;
  int fboW = 0, fboH = 0;
  std::vector<WorldVertex> vertices;
  std::vector<std::uint32_t> firstVertex;  // of each item in `vertices`
  std::vector<std::uint8_t> lowDetail;     // of each item: placed with the coarse mesh
  std::vector<std::uint32_t> indices;
  std::map<std::string, GLuint> sprites;  // 0: could not be loaded, drawn plain

  GLuint spriteTexture(const std::string& path) {
    auto it = sprites.find(path);
    if (it != sprites.end()) return it->second ? it->second : white;
    GLuint tex = 0;
    Image img;
    std::string error;
    if (!safeDataPath(path)) {
      log::warning("render: sprite \"" + path + "\" is not a path inside the data folder; drawn plain");
    } else if (!readPng(dataDir() + "/" + path, img, error)) {
      log::warning("render: " + error + "; the sprite is drawn plain");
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
  // One draw: a range of `indices` of one material (lit and unlit share one; the vertices say which).
  struct Batch {
    Material material;
    int first, count;
  };
  std::vector<Batch> batches;
  std::vector<std::uint32_t> order;
  std::vector<float> depthKey;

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

  Program link(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error), f = compile(GL_FRAGMENT_SHADER, fs, error);
    Program p{glCreateProgram()};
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
    return p;
  }

  void makeMeshes() {
    for (int i = 0; i < kPrimitiveCount; ++i) {
      Mesh& m = meshes[static_cast<std::size_t>(i)];
      m.data = buildPrimitive(static_cast<Primitive>(i));
      m.low = buildPrimitive(static_cast<Primitive>(i), Detail::Low);
      m.radius = boundingRadius(static_cast<Primitive>(i));
    }
    glGenVertexArrays(1, &worldVao);
    glBindVertexArray(worldVao);
    glGenBuffers(1, &worldVbo);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo);
    glGenBuffers(1, &worldIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<const void*>(offsetof(WorldVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex), reinterpret_cast<const void*>(offsetof(WorldVertex, r)));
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // The atlas holds coverage only: read it as white with that alpha, like any sprite.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, static_cast<GLenum>(GL_TEXTURE_SWIZZLE_R + i), swizzle[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void ensureTarget(int w, int h) {
    if (fbo && w == fboW && h == fboH) return;
    if (!fbo) {
      glGenFramebuffers(1, &fbo);
      glGenRenderbuffers(1, &colorRb);
      glGenRenderbuffers(1, &depthRb);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    fboW = w;
    fboH = h;
  }

  // Sorts the visible items into batches and writes their instance data. `casters` keeps only
  // opaque shapes and skips culling by distance. Items smaller on screen than a pixel or so are
  // left out: `pixelsPerMetre` is the view's scale at unit distance (or everywhere, when
  // orthographic), and `minPixels` the smallest radius drawn.
  void prepare(const RenderFrame& f, const Mat4& viewProj, const Vec3& eye, float farClip, bool casters, float pixelsPerMetre,
               bool ortho, float minPixels, RenderStats& stats) {
    auto planes = frustumPlanes(viewProj);
    order.clear();
    depthKey.resize(f.items.size());
    for (std::uint32_t i = 0; i < f.items.size(); ++i) {
      const RenderItem& it = f.items[i];
      // Flat ground receives shadows; it casts none onto anything.
      if (casters && (it.material == Material::Transparent || it.mesh == Primitive::Plane)) continue;
      const float* m = it.world.m;
      Vec3 c{m[12], m[13], m[14]};
      float s = std::sqrt(std::max({m[0] * m[0] + m[1] * m[1] + m[2] * m[2], m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                                    m[8] * m[8] + m[9] * m[9] + m[10] * m[10]}));
      float r = meshes[static_cast<std::size_t>(it.mesh)].radius * s;
      bool visible = true;
      for (const Plane& p : planes)
        if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r) visible = false;
      float dist = distance(c, eye);
      if (!casters && visible && dist - r > farClip) visible = false;
      if (visible && r * pixelsPerMetre < minPixels * (ortho ? 1.0f : std::max(dist, 0.001f))) visible = false;
      if (!visible) {
        if (!casters) ++stats.itemsCulled;
        continue;
      }
      depthKey[i] = dist;
      order.push_back(i);
    }
    // Opaque shapes near to far, so that the depth test spares the pixel shader most of what lies
    // behind; then the transparent ones.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      bool ta = f.items[a].material == Material::Transparent, tb = f.items[b].material == Material::Transparent;
      if (ta != tb) return tb;
      return depthKey[a] < depthKey[b];
    });
    indices.clear();
    batches.clear();
    for (std::uint32_t i : order) {
      const RenderItem& it = f.items[i];
      Material kind = it.material == Material::Transparent ? Material::Transparent : Material::Lit;
      if (batches.empty() || batches.back().material != kind) batches.push_back({kind, static_cast<int>(indices.size()), 0});
      const MeshData& mesh = lowDetail[i] ? meshes[static_cast<std::size_t>(it.mesh)].low : meshes[static_cast<std::size_t>(it.mesh)].data;
      for (std::uint32_t index : mesh.indices) indices.push_back(firstVertex[i] + index);
      batches.back().count += static_cast<int>(mesh.indices.size());
      stats.vertices += static_cast<long long>(mesh.vertices.size());
    }
    glBindVertexArray(worldVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STREAM_DRAW);
    if (!casters) stats.itemsDrawn += static_cast<int>(order.size());
  }

  // Places every shape of the frame in the world, into the buffer all passes draw from. Shapes
  // that the main camera sees only a few pixels across take the coarse mesh.
  void placeShapes(const RenderFrame& f) {
    vertices.clear();
    firstVertex.resize(f.items.size());
    lowDetail.assign(f.items.size(), 0);
    const RenderCamera* main = f.cameras.empty() ? nullptr : &f.cameras.front();
    bool perspective = main && main->proj.m[11] != 0;
    for (std::size_t i = 0; i < f.items.size(); ++i) {
      const RenderItem& it = f.items[i];
      const float* w = it.world.m;
      if (perspective) {
        float scale = std::sqrt(std::max({w[0] * w[0] + w[1] * w[1] + w[2] * w[2], w[4] * w[4] + w[5] * w[5] + w[6] * w[6],
                                          w[8] * w[8] + w[9] * w[9] + w[10] * w[10]}));
        float dist = std::max(0.01f, distance(Vec3{w[12], w[13], w[14]}, main->position));
        // proj[5] is the view's pixels per metre at unit distance over half the height.
        float pixels = meshes[static_cast<std::size_t>(it.mesh)].radius * scale * main->proj.m[5] * 360.0f / dist;
        lowDetail[i] = pixels < 12.0f;
      }
      const MeshData& mesh = lowDetail[i] ? meshes[static_cast<std::size_t>(it.mesh)].low : meshes[static_cast<std::size_t>(it.mesh)].data;
      firstVertex[i] = static_cast<std::uint32_t>(vertices.size());
      const float* m = it.world.m;
      // Normals go through the inverse transpose, which for rotation-and-scale is the matrix
      // itself with each axis divided by its squared length.
      float inv[3];
      for (int c = 0; c < 3; ++c) {
        float len2 = m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2];
        inv[c] = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
      }
      auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      std::uint8_t r = byte(it.color.r), g = byte(it.color.g), b = byte(it.color.b), a = byte(it.color.a);
      float unlit = it.material == Material::Unlit ? 1.0f : 0.0f;
      for (const MeshVertex& v : mesh.vertices) {
        const Vec3& p = v.position;
        Vec3 n{v.normal.x * inv[0], v.normal.y * inv[1], v.normal.z * inv[2]};
        Vec3 wn{m[0] * n.x + m[4] * n.y + m[8] * n.z, m[1] * n.x + m[5] * n.y + m[9] * n.z, m[2] * n.x + m[6] * n.y + m[10] * n.z};
        float len = wn.length();
        if (len > 0) wn = wn / len;
        vertices.push_back({m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], wn.x, wn.y, wn.z, unlit, r, g, b, a});
      }
    }
    glBindVertexArray(worldVao);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WorldVertex)), vertices.data(), GL_STREAM_DRAW);
  }

  void drawBatch(const Batch& b, RenderStats& stats) {
    glBindVertexArray(worldVao);
    glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(static_cast<std::size_t>(b.first) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += b.count / 3;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {
  bool es = !epoxy_is_desktop_gl();
  int version = epoxy_gl_version();
  if ((es && version < 30) || (!es && version < 33)) {
    error_ = "OpenGL 3.3 or OpenGL ES 3.0 is needed, found version " + std::to_string(version / 10) + "." + std::to_string(version % 10);
    return;
  }
  impl_->header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  Impl& d = *impl_;
  d.mesh = d.link(kMeshVs, kMeshFs, error_);
  d.depth = d.link(kDepthVs, kDepthFs, error_);
  d.sky = d.link(kSkyVs, kSkyFs, error_);
  d.billboard = d.link(kBillboardVs, kBillboardFs, error_);
  d.ui = d.link(kUiVs, kUiFs, error_);
  if (!error_.empty()) return;
  d.makeMeshes();
  d.makeTextures();
}

GlRenderer::~GlRenderer() {
  Impl& d = *impl_;
  for (Program* p : {&d.mesh, &d.depth, &d.sky, &d.billboard, &d.ui})
    if (p->id) glDeleteProgram(p->id);
  GLuint buffers[] = {d.worldVbo, d.worldIbo, d.quadVbo, d.billboardVbo, d.uiVbo};
  glDeleteBuffers(5, buffers);
  GLuint arrays[] = {d.worldVao, d.skyVao, d.quadVao, d.uiVao};
  glDeleteVertexArrays(4, arrays);
  GLuint textures[] = {d.white, d.atlas, d.shadowTex};
  glDeleteTextures(3, textures);
  for (auto& [path, tex] : d.sprites)
    if (tex) glDeleteTextures(1, &tex);
  GLuint fbos[] = {d.shadowFbo, d.fbo};
  glDeleteFramebuffers(2, fbos);
  GLuint rbs[] = {d.colorRb, d.depthRb};
  glDeleteRenderbuffers(2, rbs);
}

void GlRenderer::draw(const RenderFrame& f, GlyphAtlas& atlas, int width, int height) {
  stats_ = {};
  if (!ok() || width <= 0 || height <= 0) return;
  Impl& d = *impl_;
  d.ensureTarget(width, height);
  const Lighting& L = f.lighting;
  Vec3 toSun = (-L.sunDirection).normalized();
  if (toSun.lengthSquared() == 0) toSun = Vec3::up();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  d.placeShapes(f);

  // Shadow pass, around the first camera's view.
  Mat4 lightViewProj;
  bool shadows = L.shadows && !f.cameras.empty() && !f.items.empty();
  if (shadows) {
    const RenderCamera& cam = f.cameras.front();
    Vec3 forward{cam.view.m[2], cam.view.m[6], cam.view.m[10]};
    float D = std::max(1.0f, L.shadowDistance);
    Vec3 centre = cam.position + forward * (D * 0.5f);
    Mat4 lightView = lookAtView(centre + toSun * (D * 2), centre);
    // Moving the box in whole texels keeps the shadow edges from crawling as the camera moves.
    float texel = 2 * D / kShadowSize;
    lightView.m[12] = std::round(lightView.m[12] / texel) * texel;
    lightView.m[13] = std::round(lightView.m[13] / texel) * texel;
    lightViewProj = orthographic(-D, D, -D, D, 0.1f, D * 4) * lightView;
    glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(d.depth.id);
    ++stats_.stateChanges;
    glUniformMatrix4fv(d.depth.loc("uViewProj"), 1, GL_FALSE, lightViewProj.m);
    // Casters under a few shadow-map texels make no shadow worth the vertices.
    d.prepare(f, lightViewProj, centre, 1e30f, true, kShadowSize / (2 * D), true, 2.5f, stats_);
    for (const auto& b : d.batches) d.drawBatch(b, stats_);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  for (const RenderCamera& cam : f.cameras) {
    int vx = static_cast<int>(std::lround(cam.viewport.x * static_cast<float>(width)));
    int vy = static_cast<int>(std::lround(cam.viewport.y * static_cast<float>(height)));
    int vw = static_cast<int>(std::lround(cam.viewport.width * static_cast<float>(width)));
    int vh = static_cast<int>(std::lround(cam.viewport.height * static_cast<float>(height)));
    if (vw <= 0 || vh <= 0) continue;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    glClearColor(cam.clear.r, cam.clear.g, cam.clear.b, 1);
    glClear(GL_DEPTH_BUFFER_BIT | (cam.sky ? 0 : GL_COLOR_BUFFER_BIT));
    Mat4 viewProj = cam.proj * cam.view;

    bool ortho = cam.proj.m[11] == 0;
    // Past the end of the fog a shape is the fog's colour, the same as what lies behind it.
    float visibleTo = L.fog ? std::min(cam.farClip, std::max(L.fogEnd, 1.0f)) : cam.farClip;
    d.prepare(f, viewProj, cam.position, visibleTo, false, cam.proj.m[5] * static_cast<float>(vh) * 0.5f, ortho, 1.5f, stats_);
    auto useMeshProgram = [&] {
      glUseProgram(d.mesh.id);
      ++stats_.stateChanges;
      glUniformMatrix4fv(d.mesh.loc("uViewProj"), 1, GL_FALSE, viewProj.m);
      glUniformMatrix4fv(d.mesh.loc("uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
      glUniform3f(d.mesh.loc("uToSun"), toSun.x, toSun.y, toSun.z);
      glUniform3f(d.mesh.loc("uSunColor"), L.sunColor.r, L.sunColor.g, L.sunColor.b);
      glUniform3f(d.mesh.loc("uAmbient"), L.ambient.r, L.ambient.g, L.ambient.b);
      glUniform3f(d.mesh.loc("uCamPos"), cam.position.x, cam.position.y, cam.position.z);
      Color fog = cam.sky ? L.skyHorizon : cam.clear;
      glUniform3f(d.mesh.loc("uFogColor"), fog.r, fog.g, fog.b);
      float fogEnd = std::min(L.fogEnd, cam.farClip);
      glUniform3f(d.mesh.loc("uFog"), std::min(L.fogStart, fogEnd * 0.8f), fogEnd, L.fog ? 1.0f : 0.0f);
      glUniform1f(d.mesh.loc("uShadowOn"), shadows ? 1.0f : 0.0f);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, d.shadowTex);
      glUniform1i(d.mesh.loc("uShadow"), 0);
    };
    // Batches are sorted by material: lit, unlit, then transparent.
    auto drawBatches = [&](bool transparent) {
      for (const auto& b : d.batches)
        if ((b.material == Material::Transparent) == transparent) d.drawBatch(b, stats_);
    };
    bool anyTransparent = !d.batches.empty() && d.batches.back().material == Material::Transparent;
    if (!d.batches.empty()) {
      useMeshProgram();
      drawBatches(false);
    }

    // The sky goes after the opaque shapes, behind them, so that only the pixels they leave
    // uncovered run its shader.
    if (cam.sky) {
      glUseProgram(d.sky.id);
      ++stats_.stateChanges;
      glUniformMatrix4fv(d.sky.loc("uInvViewProj"), 1, GL_FALSE, inverse(viewProj).m);
      glUniform3f(d.sky.loc("uTop"), L.skyTop.r, L.skyTop.g, L.skyTop.b);
      glUniform3f(d.sky.loc("uHorizon"), L.skyHorizon.r, L.skyHorizon.g, L.skyHorizon.b);
      glUniform3f(d.sky.loc("uGround"), L.groundHorizon.r, L.groundHorizon.g, L.groundHorizon.b);
      glUniform3f(d.sky.loc("uToSun"), toSun.x, toSun.y, toSun.z);
      glDepthMask(GL_FALSE);
      glBindVertexArray(d.skyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats_.drawCalls;
      glDepthMask(GL_TRUE);
    }

    if (anyTransparent) {
      useMeshProgram();
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      drawBatches(true);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }

    if (!f.billboards.empty()) {
      std::vector<float> data;
      data.reserve(f.billboards.size() * 8);
      for (const Billboard& b : f.billboards)
        data.insert(data.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g, b.color.b, b.color.a});
      glUseProgram(d.billboard.id);
      ++stats_.stateChanges;
      glUniformMatrix4fv(d.billboard.loc("uViewProj"), 1, GL_FALSE, viewProj.m);
      // The camera's right and up axes in world space are the view matrix's first two rows.
      glUniform3f(d.billboard.loc("uRight"), cam.view.m[0], cam.view.m[4], cam.view.m[8]);
      glUniform3f(d.billboard.loc("uUp"), cam.view.m[1], cam.view.m[5], cam.view.m[9]);
      glBindVertexArray(d.quadVao);
      glBindBuffer(GL_ARRAY_BUFFER, d.billboardVbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(f.billboards.size()));
      ++stats_.drawCalls;
      glEnable(GL_CULL_FACE);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
  }
  glDisable(GL_SCISSOR_TEST);

  // The UI, over everything.
  if (!f.ui.empty()) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(d.ui.id);
    ++stats_.stateChanges;
    glUniform2f(d.ui.loc("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(d.ui.loc("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    if (atlas.dirty()) {
      glBindTexture(GL_TEXTURE_2D, d.atlas);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels());
      atlas.clearDirty();
    }
    glBindVertexArray(d.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.ui.vertices.size() * sizeof(UiVertex)), f.ui.vertices.data(), GL_STREAM_DRAW);
    int bound = -1;
    for (const UiBatch& b : f.ui.batches) {
      if (b.texture != bound) {
        bound = b.texture;
        std::size_t sprite = static_cast<std::size_t>(std::max(0, bound - 2));
        glBindTexture(GL_TEXTURE_2D, bound == 0                      ? d.white
                                     : bound == 1                    ? d.atlas
                                     : sprite < f.ui.sprites.size() ? d.spriteTexture(f.ui.sprites[sprite])
                                                                     : d.white);
        ++stats_.stateChanges;
      }
      glDrawArrays(GL_TRIANGLES, b.first, b.count);
      ++stats_.drawCalls;
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
  }
  glBindVertexArray(0);
}

void GlRenderer::present(int width, int height) {
  Impl& d = *impl_;
  if (!ok() || !d.fbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, d.fboW, d.fboH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  Impl& d = *impl_;
  if (!ok() || !d.fbo) return false;
  width = d.fboW;
  height = d.fboH;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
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
