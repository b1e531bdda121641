// Primitive meshes: their extents, their normals, and that every face is a front face to a camera
// outside it under the engine's own camera matrices (the left-handed frame makes this easy to get
// backwards, and back-face culling would then hide every shape).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/render_math.h"

namespace mf::render {
namespace {

struct Extent {
  Primitive shape;
  Vec3 min, max;
};

class PrimitiveTest : public ::testing::TestWithParam<Extent> {};

TEST_P(PrimitiveTest, FillsItsDocumentedBox) {
  const Extent& e = GetParam();
  MeshData m = buildPrimitive(e.shape);
  ASSERT_FALSE(m.indices.empty());
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : m.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4f);
    EXPECT_LE(v.position.length(), boundingRadius(e.shape) + 1e-4f);
  }
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR((&lo.x)[a], (&e.min.x)[a], 1e-4f) << "axis " << a;
    EXPECT_NEAR((&hi.x)[a], (&e.max.x)[a], 1e-4f) << "axis " << a;
  }
  for (std::uint32_t i : m.indices) EXPECT_LT(i, m.vertices.size());
}

TEST_P(PrimitiveTest, EveryFaceIsFrontFacingFromOutside) {
  for (Detail detail : {Detail::Normal, Detail::Low, Detail::Caster}) {
    MeshData m = buildPrimitive(GetParam().shape, detail);
    int checked = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Vec3 p[3];
      Vec3 n;
      for (int k = 0; k < 3; ++k) {
        p[k] = m.vertices[m.indices[i + static_cast<std::size_t>(k)]].position;
        n += m.vertices[m.indices[i + static_cast<std::size_t>(k)]].normal;
      }
      if (cross(p[1] - p[0], p[2] - p[0]).length() < 1e-6f) continue;  // the poles' slivers
      Vec3 centre = (p[0] + p[1] + p[2]) / 3.0f;
      Vec3 eye = centre + n.normalized() * 3.0f;
      Mat4 vp = perspective(60, 1, 0.1f, 100) * lookAtView(eye, centre);
      float xy[3][2];
      for (int k = 0; k < 3; ++k) {
        Vec4 c = transform4(vp, p[k]);
        xy[k][0] = c.x / c.w;
        xy[k][1] = c.y / c.w;
      }
      float area = (xy[1][0] - xy[0][0]) * (xy[2][1] - xy[0][1]) - (xy[2][0] - xy[0][0]) * (xy[1][1] - xy[0][1]);
      ASSERT_GT(area, 0) << "triangle " << i / 3 << " winds clockwise on screen";
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

// How far the furthest vertex of `m` lies outside any face of `full`, along that face's normal.
float furthestOutside(const MeshData& full, const MeshData& m) {
  float worst = -1;
  for (std::size_t i = 0; i + 2 < full.indices.size(); i += 3) {
    const MeshVertex &a = full.vertices[full.indices[i]], &b = full.vertices[full.indices[i + 1]], &c = full.vertices[full.indices[i + 2]];
    Vec3 g = cross(b.position - a.position, c.position - a.position);
    if (g.length() < 1e-6f) continue;
    if (dot(g, a.normal + b.normal + c.normal) < 0) g = -g;
    g = g.normalized();
    for (const MeshVertex& v : m.vertices) worst = std::max(worst, dot(g, v.position - a.position));
  }
  return worst;
}

// A shadow caster sticking out of its shape would darken that shape's own lit surface (a plain box
// casting for a bevelled one puts dark rims on its bevels), so it must lie inside: no further out
// than the full mesh's own vertices (its bent quads stand a little off their neighbours' planes),
// except where a coarser ring of the capsule falls between the full one's, a few centimetres on a
// body, well inside the shadow's bias.
TEST_P(PrimitiveTest, CastsItsShadowFromInsideItsShape) {
  const Primitive shape = GetParam().shape;
  MeshData full = buildPrimitive(shape), caster = buildPrimitive(shape, Detail::Caster);
  EXPECT_LE(caster.indices.size(), full.indices.size());
  const float tolerance = shape == Primitive::Capsule ? 0.03f : 1e-4f;
  EXPECT_LE(furthestOutside(full, caster), std::max(0.0f, furthestOutside(full, full)) + tolerance);
}

TEST(Primitive, LowDetailHasFewerTrianglesForCurvedShapes) {
  for (Primitive p : {Primitive::Sphere, Primitive::Cylinder, Primitive::Capsule, Primitive::Cone, Primitive::Bevel})
    EXPECT_LT(buildPrimitive(p, Detail::Low).indices.size(), buildPrimitive(p).indices.size() * 3 / 4);
}

// Round shapes must not show a crease: wherever two vertices meet, they carry the same normal.
TEST(Primitive, RoundShapesShadeWithoutSeams) {
  for (Primitive p : {Primitive::Sphere, Primitive::Capsule, Primitive::Bevel}) {
    MeshData m = buildPrimitive(p);
    int shared = 0;
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
      for (std::size_t j = i + 1; j < m.vertices.size(); ++j) {
        if ((m.vertices[i].position - m.vertices[j].position).length() > 1e-5f) continue;
        ++shared;
        ASSERT_GT(dot(m.vertices[i].normal, m.vertices[j].normal), 0.9999f)
            << EnumNames<Primitive>::names[static_cast<int>(p)] << " creases at vertex " << i;
      }
    EXPECT_GT(shared, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(Extent{Primitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           Extent{Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           Extent{Primitive::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           Extent{Primitive::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           Extent{Primitive::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           Extent{Primitive::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                                           Extent{Primitive::Wedge, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           Extent{Primitive::Bevel, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}),
                         [](const auto& info) { return std::string(EnumNames<Primitive>::names[static_cast<int>(info.param.shape)]); });

TEST(RenderMath, CameraMatricesMapTheViewAsDocumented) {
  Vec3 eye{3, 2, -5};
  Quat turn = Quat::fromEulerDegrees(10, 30, 0);
  Mat4 view = viewMatrix(eye, turn);
  Vec3 atEye = view.transformPoint(eye);
  EXPECT_NEAR(atEye.length(), 0, 1e-5f);
  Vec3 ahead = view.transformPoint(eye + turn * Vec3{0, 0, 4});
  EXPECT_NEAR(ahead.z, 4, 1e-4f);
  EXPECT_NEAR(ahead.x, 0, 1e-4f);

  Mat4 proj = perspective(60, 16.0f / 9, 0.5f, 200);
  Vec4 nearPoint = transform4(proj, {0, 0, 0.5f}), farPoint = transform4(proj, {0, 0, 200});
  EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-4f);
  EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-3f);

  Mat4 m = proj * view, product = inverse(m) * m;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], i % 5 == 0 ? 1 : 0, 1e-4f) << i;
}

}  // namespace
}  // namespace mf::render
