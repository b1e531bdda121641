// Building the frame from a scene: which shapes and cameras it takes, in what order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/frame_builder.h"
#include "engine/anim/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/face_camera.h"
#include "engine/render/mesh_renderer.h"

namespace mf::render {
namespace {

TEST(BuildFrame, DrawsEveryEnabledCameraComponentInDepthOrderAndTheParticlesInFlight) {
  World world;
  Scene& s = world.scene();
  auto& minimap = s.createObject("minimap").addComponent<Camera>();
  minimap.depth = 2.5f;
  minimap.farClip = 150;
  minimap.viewportOrigin = {0.75f, 0.75f};
  minimap.viewportSize = {0.25f, 0.25f};
  minimap.clearFlags = CameraClear::SolidColor;
  auto& main = s.createObject("main").addComponent<Camera>();
  main.depth = -1;
  s.createObject("off").addComponent<Camera>().setEnabled(false);
  auto& sparks = s.createObject("sparks").addComponent<ParticleSystem>();
  sparks.emissionRate = 0;
  sparks.burst = 3;
  sparks.stop();
  sparks.play();

  GlyphAtlas atlas;
  RenderFrame f;
  buildFrame(world, atlas, f);
  ASSERT_EQ(f.cameras.size(), 2u);
  EXPECT_EQ(f.cameras[0].farClip, 1000);
  EXPECT_TRUE(f.cameras[0].sky);
  EXPECT_EQ(f.cameras[1].farClip, 150);
  EXPECT_FALSE(f.cameras[1].sky);
  EXPECT_EQ(f.cameras[1].viewport.x, 0.75f);
  EXPECT_EQ(f.billboards.size(), 3u);
}

// The shadow map covers the main view, unless an inset view with a scene of its own asks for it.
TEST(BuildFrame, TheShadowsFollowTheFirstViewThatAsksOrElseTheFirstDrawn) {
  World world;
  Scene& s = world.scene();
  GlyphAtlas atlas;
  RenderFrame f;
  auto& main = s.createObject("main").addComponent<Camera>();
  auto& inset = s.createObject("inset").addComponent<Camera>();
  inset.depth = 1;
  inset.viewportSize = {0.5f, 1};
  auto& overlay = s.createObject("overlay").addComponent<Camera>();
  overlay.depth = 2;
  overlay.viewportOrigin = {0.5f, 0.5f};
  overlay.viewportSize = {0.5f, 0.5f};
  overlay.shadowFocus = true;
  main.shadowFocus = false;
  struct Case {
    bool insetAsks;
    bool overlayOn;
    float expectDepth;
  } cases[] = {{false, false, 0}, {true, false, 1}, {true, true, 1}, {false, true, 2}};
  for (const Case& c : cases) {
    inset.shadowFocus = c.insetAsks;
    overlay.setEnabled(c.overlayOn);
    buildFrame(world, atlas, f);
    const RenderCamera* focus = shadowCamera(f);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->depth, static_cast<int>(c.expectDepth * 1000)) << c.insetAsks << c.overlayOn;
  }
  f.cameras.clear();
  EXPECT_EQ(shadowCamera(f), nullptr);
}

// A camera whose viewport a later one covers is left out: its pixels would all be painted over. The
// scene's leftover full-screen camera under the player's view must not steal the shadows either.
TEST(BuildFrame, LeavesOutCamerasThatALaterCameraCoversWholly) {
  World world;
  Scene& s = world.scene();
  auto& leftover = s.createObject("leftover").addComponent<Camera>();
  leftover.depth = -1;
  auto& player = s.createObject("player").addComponent<Camera>();
  auto& map = s.createObject("map").addComponent<Camera>();
  map.depth = 10;
  map.viewportOrigin = {0.75f, 0.75f};
  map.viewportSize = {0.25f, 0.25f};
  struct Case {
    Vec2 playerOrigin, playerSize;
    std::vector<int> drawn;  // depths, in drawing order
  } cases[] = {
      {{0, 0}, {1, 1}, {0, 10000}},                       // the player's view hides the leftover
      {{0, 0}, {1, 0.5f}, {-1000, 0, 10000}},             // split screen: both halves show
      {{0.75f, 0.75f}, {0.25f, 0.25f}, {-1000, 10000}},   // the map covers the player's inset
      {{0.70f, 0.75f}, {0.30f, 0.25f}, {-1000, 0, 10000}},  // a sliver of the inset still shows
  };
  GlyphAtlas atlas;
  RenderFrame f;
  for (const Case& c : cases) {
    player.viewportOrigin = c.playerOrigin;
    player.viewportSize = c.playerSize;
    buildFrame(world, atlas, f);
    std::vector<int> drawn;
    for (const RenderCamera& cam : f.cameras) drawn.push_back(cam.depth);
    EXPECT_EQ(drawn, c.drawn) << c.playerSize.x << "x" << c.playerSize.y;
  }
  player.viewportOrigin = {0, 0};
  player.viewportSize = {1, 1};
  buildFrame(world, atlas, f);
  ASSERT_NE(shadowCamera(f), nullptr);
  EXPECT_EQ(shadowCamera(f)->depth, 0);
}

TEST(BuildFrame, TakesActiveEnabledShapesAndCamerasInDepthOrder) {
  World world;
  Scene& s = world.scene();
  auto add = [&](const char* name, SceneObject* parent) -> MeshRenderer& {
    return s.createObject(name, parent).addComponent<MeshRenderer>();
  };
  MeshRenderer& shown = add("shown", nullptr);
  shown.color = {1, 0, 0, 1};
  shown.object().transform().setLocalPosition({1, 2, 3});
  shown.offset = {0, 1, 0};
  SceneObject& off = s.createObject("off");
  add("child of inactive", &off);
  off.setActive(false);
  add("disabled", nullptr).setEnabled(false);

  auto& settings = s.service<RenderSettings>();
  CameraSetup minimap;
  minimap.depth = 3;
  minimap.orthoSize = 20;
  minimap.farClip = 150;
  minimap.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
  CameraSetup main;
  main.depth = -1;
  settings.cameras = {minimap, main};
  settings.sources.push_back([](World&, RenderFrame& f) { f.billboards.push_back({{0, 1, 0}, 1, {}}); });

  GlyphAtlas atlas;
  RenderFrame f;
  buildFrame(world, atlas, f);
  ASSERT_EQ(f.items.size(), 1u);
  EXPECT_EQ(f.items[0].color, shown.color);
  EXPECT_NEAR(f.items[0].world.m[13], 3, 1e-5f);  // position plus offset
  ASSERT_EQ(f.cameras.size(), 2u);
  EXPECT_EQ(f.cameras[0].depth, -1);
  EXPECT_EQ(f.cameras[1].depth, 3);
  EXPECT_FLOAT_EQ(f.cameras[1].farClip, 150);
  EXPECT_EQ(f.cameras[1].proj.m[11], 0);  // orthographic
  EXPECT_EQ(f.billboards.size(), 1u);

  // Built again, nothing is left over from the last frame.
  settings.cameras.clear();
  buildFrame(world, atlas, f);
  EXPECT_EQ(f.items.size(), 1u);
  ASSERT_EQ(f.cameras.size(), 1u);  // the fallback view
  EXPECT_EQ(f.billboards.size(), 1u);
}

// A health bar over an enemy shows its face to the main view from any side, at its place and
// shrunk as far as the enemy's health says; a bar without FaceCamera stays as its enemy turns it.
TEST(BuildFrame, ABarThatFacesTheCameraShowsItsFaceFromEverySide) {
  struct Case {
    const char* what;
    Vec3 camera;      // the main view's position, looking at the enemy
    float enemyYaw;   // degrees
  } cases[] = {
      {"from the front", {0, 2, -10}, 0},
      {"from the side", {10, 2, 0}, 0},
      {"from behind a turned enemy", {0, 2, 10}, 35},
      {"from high above", {3, 30, 2}, -120},
  };
  for (const Case& c : cases) {
    World world;
    Scene& s = world.scene();
    SceneObject& enemy = s.createObject("enemy");
    enemy.transform().setPosition({0, 1, 0});
    enemy.transform().setRotation(Quat::fromEulerDegrees({0, c.enemyYaw, 0}));
    SceneObject& bar = s.createObject("bar", &enemy);
    bar.transform().setLocalPosition({0, 2, 0});
    bar.transform().setLocalScale({0.5f, 1, 1});
    bar.addComponent<MeshRenderer>().size = {1.2f, 0.14f, 0.14f};
    bar.addComponent<FaceCamera>();
    SceneObject& fixed = s.createObject("fixed", &enemy);
    fixed.addComponent<MeshRenderer>();
    SceneObject& view = s.createObject("view");
    view.transform().setPosition(c.camera);
    view.transform().setRotation(Quat::lookRotation(Vec3{0, 3, 0} - c.camera));
    view.addComponent<Camera>();

    GlyphAtlas atlas;
    RenderFrame f;
    buildFrame(world, atlas, f);
    ASSERT_EQ(f.items.size(), 2u);
    const Mat4& shown = f.items[0].world;
    const Vec3 across = shown.transformVector(Vec3::right());
    const Vec3 right = view.transform().rotation() * Vec3::right();
    EXPECT_NEAR(dot(across, right), 0.6f, 1e-3f) << c.what << ": along the screen, at half its 1.2 m";
    const Vec3 facing = shown.transformVector(Vec3::forward());
    EXPECT_NEAR(std::fabs(dot(facing, view.transform().forward())), 0.14f, 1e-3f) << c.what << ": its face to the view";
    EXPECT_LT((shown.transformPoint({0, 0, 0}) - Vec3{0, 3, 0}).length(), 1e-4f) << c.what;
    const Vec3 fixedAcross = f.items[1].world.transformVector(Vec3::right());
    EXPECT_LT((fixedAcross - enemy.transform().right()).length(), 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace mf::render
