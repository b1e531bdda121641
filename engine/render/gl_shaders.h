#pragma once
// The renderer's GLSL. Bodies use only what GLSL 3.30 and GLSL ES 3.00 share; the header with the
// version line is picked at run time.

namespace mf::render::shaders {

inline constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aNormal;  // w: 1 for shapes that glow instead of taking light
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vShadow;
out vec4 vColor;
out float vUnlit;
void main() {
  vNormal = aNormal.xyz;
  vUnlit = aNormal.w;
  vWorld = aPos;
  // The light's projection is orthographic, so its coordinates vary linearly across a triangle
  // and are exact when interpolated: one matrix product per vertex instead of one per pixel,
  // where the software renderer spends most of its frame.
  vShadow = (uLightViewProj * vec4(aPos, 1.0)).xyz * 0.5 + 0.5;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kMeshFs = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vShadow;
in vec4 vColor;
in float vUnlit;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform float uShadowOn;
uniform vec2 uShadowBias;  // constant and slope parts, in the map's depth units
uniform highp sampler2DShadow uShadow;
out vec4 fragColor;
float shadow(float ndl) {
  vec3 p = vShadow;
  if (uShadowOn < 0.5 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowBias.x + uShadowBias.y * (1.0 - ndl);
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

inline constexpr const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

inline constexpr const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The ray from the near plane to the far plane changes linearly across the screen for a perspective
// view as for a flat one, so it is worked out at the three corners and interpolated: a software
// rasteriser then spares two matrix products and two divisions at every pixel of sky.
inline constexpr const char* kSkyVs = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// The sun's glow, the cosine to the sun to the 400th power, is taken by squaring ((s^128)^3 s^16)
// rather than by a general power (a logarithm and an exponential per pixel), and only from a cosine
// of 0.9 up, where it is at least 5e-19: below that it is nothing on screen. Both powers keep to
// normal floats (a power of zero comes out of the exponential as 2^-127, which is subnormal, and
// an operation on a subnormal number can cost a CPU many times a normal one), so the height's power
// is taken of at least 1e-30, which changes no colour.
inline constexpr const char* kSkyFs = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float up = pow(max(dir.y, 1e-30), 0.6);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, up) : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
  float cosine = dot(dir, uToSun);
  float s16 = max(cosine, 0.9);
  s16 *= s16;
  s16 *= s16;
  s16 *= s16;
  s16 *= s16;
  float s128 = s16 * s16;
  s128 *= s128;
  s128 *= s128;
  float sun = cosine >= 0.9 ? s128 * s128 * s128 * s16 : 0.0;
  fragColor = vec4(c + vec3(1.0, 0.95, 0.8) * sun, 1.0);
}
)";

inline constexpr const char* kBillboardVs = R"(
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

inline constexpr const char* kBillboardFs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float a = 1.0 - smoothstep(0.5, 1.0, length(vUv));
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

inline constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec3 aStyle;
layout(location = 5) in vec4 aBorder;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec3 vStyle;
out vec4 vBorder;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vStyle = aStyle;
  vBorder = aBorder;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Text, sprites and plain rectangles (the middles of big cards among them): the texture and colour
// alone. A software renderer runs every line of a shader for every pixel, whichever way a branch
// goes, so these get a program without the shape's signed distance.
inline constexpr const char* kUiPlainFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Panels and buttons are rounded rectangles drawn from their signed distance, so corners, borders
// and soft shadows need no textures and stay sharp at any size. vShape: offset from the centre and
// half-size; vStyle: corner radius, border width, edge softness (a shadow's blur); all in pixels.
inline constexpr const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec3 vStyle;
in vec4 vBorder;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 base = vColor * texture(uTex, vUv);
  if (vShape.z <= 0.0) {
    fragColor = base;
    return;
  }
  float r = min(vStyle.x, min(vShape.z, vShape.w));
  vec2 q = abs(vShape.xy) - vShape.zw + r;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float soft = max(vStyle.z, 0.5);
  float cover = 1.0 - smoothstep(-soft, soft, d);
  vec4 c = base;
  if (vStyle.y > 0.0) c = mix(vBorder, base, 1.0 - smoothstep(-0.75, 0.75, d + vStyle.y));
  fragColor = vec4(c.rgb, c.a * cover);
}
)";

}  // namespace mf::render::shaders
