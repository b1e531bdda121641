// Static scenery: which shapes a frame keeps apart as static, when that set is rebuilt, and which
// of its cells and props a view draws.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_math.h"
#include "engine/render/static_batches.h"

namespace mf::render {
namespace {

struct Scenery {
  World world;
  GlyphAtlas atlas;
  RenderFrame frame;
  SceneObject& building;
  SceneObject& car;
  Scenery()
      : building(world.scene().createObject("building")), car(world.scene().createObject("car")) {
    building.setStatic(true);
    building.addComponent<MeshRenderer>();
    car.addComponent<MeshRenderer>();
    build();
  }
  void build() { buildFrame(world, atlas, frame); }
};

TEST(StaticGeometry, StaticShapesAreKeptApartAndRebuiltOnlyWhenTheyChange) {
  struct Case {
    const char* name;
    std::function<void(Scenery&)> change;
    bool rebuilt;
    std::size_t statics, moving;
  };
  const Case cases[] = {
      {"nothing", [](Scenery&) {}, false, 1, 1},
      {"the moving shape moved", [](Scenery& s) { s.car.transform().setPosition({3, 0, 0}); }, false, 1, 1},
      {"the static object moved", [](Scenery& s) { s.building.transform().setPosition({0, 0, 9}); }, true, 1, 1},
      {"a static shape recoloured", [](Scenery& s) { s.building.getComponent<MeshRenderer>()->color = {1, 0, 0, 1}; }, true, 1, 1},
      {"a static shape resized", [](Scenery& s) { s.building.getComponent<MeshRenderer>()->size = {2, 2, 2}; }, true, 1, 1},
      {"the static object hidden", [](Scenery& s) { s.building.setActive(false); }, true, 0, 1},
      {"a static shape disabled", [](Scenery& s) { s.building.getComponent<MeshRenderer>()->setEnabled(false); }, true, 0, 1},
      {"the moving object made static", [](Scenery& s) { s.car.setStatic(true); }, true, 2, 0},
      {"a static shape added", [](Scenery& s) { s.building.addComponent<MeshRenderer>(); }, true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenery s;
    const std::uint64_t before = s.frame.statics.revision;
    ASSERT_NE(before, 0u);
    c.change(s);
    s.build();
    EXPECT_EQ(s.frame.statics.revision != before, c.rebuilt);
    EXPECT_EQ(s.frame.statics.items.size(), c.statics);
    EXPECT_EQ(s.frame.items.size(), c.moving);
  }
}

// The shadow cache keeps a shape until its stamp moves on: it must for every real move, and
// should not for a pose set to what it was or a new colour, which cast the same shadow.
TEST(StaticGeometry, AShapesChangeStampMovesOnOnlyWhenItsShadowCouldChange) {
  struct Case {
    const char* name;
    std::function<void(Scenery&)> change;
    bool newer;
  };
  const Case cases[] = {
      {"nothing", [](Scenery&) {}, false},
      {"set to the pose it had", [](Scenery& s) { s.car.transform().setPosition(s.car.transform().position()); }, false},
      {"recoloured", [](Scenery& s) { s.car.getComponent<MeshRenderer>()->color = {1, 0, 0, 1}; }, false},
      {"moved", [](Scenery& s) { s.car.transform().setPosition({3, 0, 0}); }, true},
      {"turned", [](Scenery& s) { s.car.transform().setEulerAngles({0, 30, 0}); }, true},
      {"resized", [](Scenery& s) { s.car.getComponent<MeshRenderer>()->size = {2, 1, 1}; }, true},
      {"another mesh", [](Scenery& s) { s.car.getComponent<MeshRenderer>()->shape = Primitive::Sphere; }, true},
      {"made transparent", [](Scenery& s) { s.car.getComponent<MeshRenderer>()->material = Material::Transparent; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenery s;
    ASSERT_EQ(s.frame.items.size(), 1u);
    const std::uint64_t before = s.frame.items[0].changed, building = s.frame.statics.items[0].changed;
    ASSERT_NE(before, 0u) << "a known stamp";
    c.change(s);
    s.build();
    EXPECT_EQ(s.frame.items[0].changed > before, c.newer);
    EXPECT_EQ(s.frame.statics.items[0].changed, building) << "the other shape keeps its stamp";
  }
  // A shape shown again is new to the cache, whatever it was before.
  Scenery s;
  const std::uint64_t before = s.frame.items[0].changed;
  s.car.setActive(false);
  s.build();
  s.car.setActive(true);
  s.build();
  EXPECT_GT(s.frame.items[0].changed, before);
}

TEST(StaticGeometry, AMovedStaticShapeIsDrawnWhereItNowIs) {
  Scenery s;
  s.building.transform().setPosition({0, 0, 9});
  s.build();
  ASSERT_EQ(s.frame.statics.items.size(), 1u);
  EXPECT_NEAR(s.frame.statics.items[0].world.m[14], 9, 1e-5f);
}

TEST(StaticGeometry, ACopyOfAStaticObjectIsOnTheListAsItsOwnShape) {
  Scenery s;
  s.world.scene().instantiate(s.building, {5, 0, 0}, Quat::identity());
  s.build();
  EXPECT_EQ(s.frame.statics.items.size(), 2u);
}

// A view from the origin down +z, 60 degrees, 720 pixels high.
CullView viewDownZ(float farClip) {
  Mat4 proj = perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  Mat4 view = viewMatrix({0, 0, 0}, Quat::identity());
  return CullView(proj * view, {0, 0, 0}, farClip, proj.m[5] * 360.0f, false, 1.5f);
}

RenderItem boxAt(Vec3 at, float size, Material material = Material::Lit) {
  return {Primitive::Box, Mat4::trs(at, Quat::identity(), {size, size, size}), {1, 1, 1, 1}, material};
}

TEST(StaticBatches, AViewTakesTheCellsItSeesNearestFirstAndDropsPropsTooSmallToSee) {
  const ShapeMeshes meshes = buildShapeMeshes();
  const std::vector<RenderItem> items = {
      boxAt({0, 0, 100}, 8),                         // a building ahead, far
      boxAt({0, 0, 20}, 8),                          // a building ahead, near
      boxAt({0, 0, -40}, 8),                         // behind the camera
      boxAt({2, 0, 22}, 0.5f),                       // a prop ahead, near
      boxAt({64, 0, 900}, 0.5f),                     // a prop ahead, far: a few hundredths of a pixel
      boxAt({-3, 0, 30}, 4, Material::Transparent),  // glass ahead
  };
  StaticBatches batches = StaticBatches::build(items, meshes);
  const auto box = static_cast<std::uint32_t>(meshes[0].data.indices.size());
  RenderStats stats;
  std::vector<std::uint32_t> solid, transparent;
  batches.select(viewDownZ(1000), false, false, nullptr, solid, transparent, stats);
  EXPECT_EQ(solid.size(), 3 * box) << "the two buildings ahead and the near prop";
  EXPECT_EQ(transparent.size(), box);
  EXPECT_EQ(stats.itemsDrawn, 4);
  EXPECT_EQ(stats.itemsCulled, 2);
  // Nearest first: the first index belongs to the building 20 m ahead or the prop beside it.
  EXPECT_LT(batches.vertices[solid.front()].z, 30);
  // A shorter view leaves the far building out too.
  solid.clear();
  transparent.clear();
  batches.select(viewDownZ(60), false, false, nullptr, solid, transparent, stats);
  EXPECT_EQ(solid.size(), 2 * box);
  // Shadow casters take the transparent shapes with the solid ones.
  solid.clear();
  transparent.clear();
  batches.select(viewDownZ(1000), true, false, nullptr, solid, transparent, stats);
  EXPECT_EQ(solid.size(), 4 * box);
  EXPECT_TRUE(transparent.empty());
}

// A small view such as the minimap takes each cell's coarse meshes: the same shapes, fewer
// triangles where a shape has a coarser mesh, and a box's vertices placed once for both.
TEST(StaticBatches, ACoarseViewTakesTheSameShapesWithFewerTrianglesWhereTheyHaveThem) {
  const ShapeMeshes meshes = buildShapeMeshes();
  struct Case {
    Primitive shape;
    bool fewer;
  };
  for (Case c : {Case{Primitive::Bevel, true}, Case{Primitive::Sphere, true}, Case{Primitive::Cylinder, true},
                 Case{Primitive::Box, false}}) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    std::vector<RenderItem> items = {boxAt({0, 0, 20}, 8), boxAt({2, 0, 22}, 0.5f)};
    for (RenderItem& it : items) it.mesh = c.shape;
    StaticBatches batches = StaticBatches::build(items, meshes);
    RenderStats full, coarse;
    std::vector<std::uint32_t> fullSolid, coarseSolid, transparent;
    batches.select(viewDownZ(1000), false, false, nullptr, fullSolid, transparent, full);
    batches.select(viewDownZ(1000), false, true, nullptr, coarseSolid, transparent, coarse);
    EXPECT_EQ(coarse.itemsDrawn, full.itemsDrawn);
    EXPECT_EQ(coarse.itemsDrawn, 2);
    const auto& data = meshes[static_cast<std::size_t>(c.shape)].data;
    const auto& caster = meshes[static_cast<std::size_t>(c.shape)].caster;
    EXPECT_EQ(fullSolid.size(), 2 * data.indices.size());
    EXPECT_EQ(coarseSolid.size(), 2 * caster.indices.size());
    if (c.fewer) EXPECT_LT(coarseSolid.size(), fullSolid.size());
    else EXPECT_EQ(batches.vertices.size(), 2 * data.vertices.size()) << "placed once, drawn by both";
    // The coarse triangles are the shapes' own: every index lands on a vertex of the buffer.
    for (std::uint32_t i : coarseSolid) ASSERT_LT(i, batches.vertices.size());
  }
}

}  // namespace
}  // namespace mf::render
