#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mf::render {
namespace {

void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c, d}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void addTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = cross(b - a, c - a).normalized();
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// OpenGL takes counter-clockwise triangles in window space as front faces. In the engine's
// left-handed view space that means the usual cross product (b - a) x (c - a) of a front face
// points away from the viewer, into the shape. The shapes below are built in whatever order
// is easiest and then turned to that rule against their own normals.
void orientWinding(MeshData& m) {
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    Vec3 n = cross(b.position - a.position, c.position - a.position);
    if (dot(n, a.normal + b.normal + c.normal) > 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      Vec3 n{}, u{}, v{};
      (&n.x)[axis] = static_cast<float>(sign);
      (&u.x)[(axis + 1) % 3] = 1;
      (&v.x)[(axis + 2) % 3] = 1;
      if (sign < 0) std::swap(u, v);
      Vec3 c = n * h;
      addQuad(m, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
    }
  return m;
}

// A surface of revolution around Y from a profile of (radius, y, normal radius, normal y) rings.
struct Ring {
  float r, y, nr, ny;
};

void lathe(MeshData& m, const std::vector<Ring>& rings, int segments) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const Ring& ring : rings)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({{ring.r * c, ring.y, ring.r * sn}, Vec3{ring.nr * c, ring.ny, ring.nr * sn}.normalized()});
    }
  auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      std::uint32_t a = base + i * stride + s, b = a + 1, c = a + stride, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
}

void disc(MeshData& m, float y, float r, float ny, int segments) {
  auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({{r * std::cos(a), y, r * std::sin(a)}, {0, ny, 0}});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    std::uint32_t a = centre + 1 + s, b = a + 1;
    if (ny > 0)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

MeshData sphere(float radius, float yOffsetTop, float yOffsetBottom, int segments, int stacks) {
  // Upper hemisphere shifted up by yOffsetTop, lower shifted down by yOffsetBottom (a capsule
  // when they differ from zero), joined by a cylinder wall.
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    float t = kPi * static_cast<float>(i) / static_cast<float>(stacks);  // 0 at the bottom pole
    float ny = -std::cos(t), nr = std::sin(t);
    float y = radius * ny + (i * 2 <= stacks ? -yOffsetBottom : yOffsetTop);
    rings.push_back({radius * nr, y, nr, ny});
    if (i * 2 == stacks && (yOffsetTop != 0 || yOffsetBottom != 0)) rings.push_back({radius * nr, radius * ny + yOffsetTop, nr, ny});
  }
  MeshData m;
  lathe(m, rings, segments);
  return m;
}

MeshData cylinder(float topRadius, int segments) {
  MeshData m;
  float slope = 0.5f - topRadius;  // how far the side leans in over its unit height
  Vec3 n = Vec3{1, slope, 0}.normalized();
  lathe(m, {{0.5f, -0.5f, n.x, n.y}, {topRadius, 0.5f, n.x, n.y}}, segments);
  disc(m, -0.5f, 0.5f, -1, segments);
  if (topRadius > 0) disc(m, 0.5f, topRadius, 1, segments);
  return m;
}

MeshData wedge() {
  // A ramp: full height at -Z, sloping down to nothing at +Z.
  MeshData m;
  const float h = 0.5f;
  Vec3 a{-h, -h, -h}, b{h, -h, -h}, c{h, -h, h}, d{-h, -h, h}, e{-h, h, -h}, f{h, h, -h};
  addQuad(m, a, b, c, d, {0, -1, 0});                                  // bottom
  addQuad(m, a, e, f, b, {0, 0, -1});                                  // back
  addQuad(m, d, c, f, e, Vec3{0, 1, 1}.normalized());                  // slope
  addTriangle(m, a, d, e);                                             // left
  addTriangle(m, b, f, c);                                             // right
  return m;
}

// Each face is a grid whose outer rows lie on the bevel. A grid point is pulled onto the surface of
// the inner box grown by the bevel's radius, with the normal of that surface, so the flat middle
// keeps the face's normal and the cut edges shade smoothly from one face to the next. `steps`
// rows per bevel: 1 is a single chamfer.
MeshData bevelledBox(float bevel, int steps) {
  MeshData m;
  const float h = 0.5f, inner = h - bevel;
  std::vector<float> grid;
  for (int i = 0; i <= steps; ++i) grid.push_back(-h + bevel * static_cast<float>(i) / static_cast<float>(steps));
  for (int i = steps; i >= 0; --i) grid.push_back(h - bevel * static_cast<float>(i) / static_cast<float>(steps));
  const auto n = static_cast<std::uint32_t>(grid.size());
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      auto base = static_cast<std::uint32_t>(m.vertices.size());
      for (float a : grid)
        for (float b : grid) {
          Vec3 p{};
          (&p.x)[axis] = h * static_cast<float>(sign);
          (&p.x)[(axis + 1) % 3] = a;
          (&p.x)[(axis + 2) % 3] = b;
          Vec3 q{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner), std::clamp(p.z, -inner, inner)};
          Vec3 normal = (p - q).normalized();
          m.vertices.push_back({q + normal * bevel, normal});
        }
      for (std::uint32_t i = 0; i + 1 < n; ++i)
        for (std::uint32_t j = 0; j + 1 < n; ++j) {
          std::uint32_t a = base + i * n + j, b = a + 1, c = a + n, d = c + 1;
          m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    }
  return m;
}

// The bevelled box with each rounded edge cut by one flat chamfer between the flat faces, and each
// corner by one triangle: 44 triangles instead of 108. Every cut lies inside the rounded surface,
// so as a shadow caster it never shades the full box's own bevels.
MeshData chamferedBox(float bevel) {
  MeshData m;
  const float h = 0.5f, in = h - bevel;
  auto point = [](int axis, float onAxis, float u, float v) {
    Vec3 p{};
    (&p.x)[axis] = onAxis;
    (&p.x)[(axis + 1) % 3] = u;
    (&p.x)[(axis + 2) % 3] = v;
    return p;
  };
  for (int a = 0; a < 3; ++a)
    for (float sa : {-1.0f, 1.0f}) {
      Vec3 n = point(a, sa, 0, 0);
      addQuad(m, point(a, sa * h, -in, -in), point(a, sa * h, in, -in), point(a, sa * h, in, in), point(a, sa * h, -in, in), n);
      // The chamfer along the edge shared with the face that is one axis on (each edge once).
      int b = (a + 1) % 3;
      for (float sb : {-1.0f, 1.0f}) {
        Vec3 e = (n + point(b, sb, 0, 0)).normalized();
        Vec3 a0 = point(a, sa * h, sb * in, -in), a1 = point(a, sa * h, sb * in, in);
        Vec3 b0 = point(a, sa * in, sb * h, -in), b1 = point(a, sa * in, sb * h, in);
        addQuad(m, a0, a1, b1, b0, e);
      }
    }
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) {
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        Vec3 n = Vec3{x, y, z}.normalized();
        for (Vec3 p : {Vec3{x * h, y * in, z * in}, Vec3{x * in, y * h, z * in}, Vec3{x * in, y * in, z * h}}) m.vertices.push_back({p, n});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
      }
  return m;
}

}  // namespace

MeshData buildPrimitive(Primitive p, Detail detail) {
  MeshData m;
  // A shadow caster needs no more than the coarse mesh, inside the full shape's surface.
  const bool low = detail != Detail::Normal;
  switch (p) {
    case Primitive::Box: m = box(); break;
    case Primitive::Sphere: m = low ? sphere(0.5f, 0, 0, 8, 4) : sphere(0.5f, 0, 0, 16, 8); break;
    case Primitive::Cylinder: m = cylinder(0.5f, low ? 6 : 12); break;
    case Primitive::Cone: m = cylinder(0.0f, low ? 6 : 12); break;
    case Primitive::Capsule: m = low ? sphere(0.5f, 0.5f, 0.5f, 8, 4) : sphere(0.5f, 0.5f, 0.5f, 12, 6); break;
    case Primitive::Plane: {
      const float h = 0.5f;
      addQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
      break;
    }
    case Primitive::Wedge: m = wedge(); break;
    case Primitive::Bevel:
      m = detail == Detail::Caster ? chamferedBox(0.1f) : low ? box() : bevelledBox(0.1f, 1);
      break;
  }
  orientWinding(m);
  return m;
}

float boundingRadius(Primitive p) {
  switch (p) {
    case Primitive::Capsule: return 1.0f;
    case Primitive::Plane: return 0.7072f;
    case Primitive::Sphere: return 0.5f;
    default: return 0.8661f;
  }
}

}  // namespace mf::render
