/*
 * Fills a world's scene with a fixed showcase that needs no input beyond a model count. Cameras
 * and a spark source go into the scene's render settings first, then the ground, then a list of
 * placements that is loaded and spawned one by one, and last the HUD and its label. Moving kinds
 * of model get a behaviour that poses their parts from the world's clock, with a phase taken from
 * their place in the list. A model that cannot be loaded ends the build at once, before the HUD
 * exists, and what was added up to then stays in the scene.
 */
#include "app/test_scene.h"

#include <cmath>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace mf::app {

// Moves a model's parts by name, as animation clips will: wheels and rotors spin, legs and
// wings swing.
class TestSceneAnimator : public Behaviour {
  MF_COMPONENT(TestSceneAnimator, Behaviour)
public:
  void update() override {
    // The phase is in seconds and shifts this model's clock, so that two models of one kind do not
    // move in step.
    float t = static_cast<float>(time().time) + phase;
    animate(object().transform(), t);
  }
  float phase = 0;

private:
  // Works out each pose from the time alone, so nothing accumulates and the frame rate does not
  // change the motion. A matching part has its whole local rotation replaced, so a rest rotation
  // set on it elsewhere is lost.
  static void animate(Transform& t, float time) {
    const std::string& n = t.object().name();
    // One turn a second; the 90 degrees has to be given again each time because the call replaces
    // the full rotation.
    if (n.starts_with("wheel")) t.setLocalRotation(Quat::fromEulerDegrees(time * 360, 0, 90));
    if (n.starts_with("rotor")) t.setLocalEulerAngles({0, time * 720, 0});
    if (n.starts_with("leg") || n.starts_with("arm_")) {
      // Four-legged models step in diagonal pairs: names ending in "fl" and "br" get +1, those in
      // "fr" and "bl" get -1. With two sides, "_l" swings against "_r".
      float side = (n.ends_with("_l") || n.ends_with("fl") || n.ends_with("br")) ? 1.0f : -1.0f;
      t.setLocalEulerAngles({side * 25 * std::sin(time * 4), 0, 0});
    }
    // Opposite signs make the wings mirror each other: when the sine is 1, the left is at -12
    // degrees and the right at 12.
    if (n == "wing_l") t.setLocalEulerAngles({0, 0, -12 * std::sin(time * 1.5f)});
    if (n == "wing_r") t.setLocalEulerAngles({0, 0, 12 * std::sin(time * 1.5f)});
    if (n == "tail") t.setLocalEulerAngles({-35, 30 * std::sin(time * 3), 0});
    if (n == "turret") t.setLocalEulerAngles({0, 40 * std::sin(time * 0.7f), 0});
    // Descends whether or not this part matched, so a named part is found at any depth.
    for (Transform* c : t.children()) animate(*c, time);
  }
};

// The immediate-mode label of the HUD.
class TestSceneLabel : public Behaviour {
  MF_COMPONENT(TestSceneLabel, Behaviour)
public:
  void onGui() override {
    ui::GuiStyle style;
    style.fontSize = 20;
    style.color = {1.0f, 0.85f, 0.2f, 1};
    ui::Gui::of(world()).label({24, 130, 600, 30}, style, "Immediate label: frame " + std::to_string(time().frameCount));
  }
};

MF_DESCRIBE(TestSceneAnimator) { t.field("phase", &TestSceneAnimator::phase); }
MF_DESCRIBE(TestSceneLabel) {}

namespace {

// Makes a child object with a RectTransform and returns that, so callers reach the object through
// it to add an image or text. Calls with equal anchors pass a plain size; calls with anchors from
// 0 to 1 pass a negative one, as an inset from the parent.
ui::RectTransform& widget(Scene& scene, SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 position, Vec2 size) {
  SceneObject& o = scene.createObject(name, &parent);
  auto& rt = o.addComponent<ui::RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

void buildHud(Scene& scene) {
  SceneObject& root = scene.createObject("Hud");
  root.addComponent<ui::RectTransform>();
  root.addComponent<ui::Canvas>();
  using L = TestSceneLayout;
  // Position and size come from TestSceneLayout, so that a check of the panel's pixels follows
  // when it moves.
  auto& panel = widget(scene, root, "Panel", {0, 0}, {0, 0}, {0, 0}, {L::panelX, L::panelY}, {L::panelW, L::panelH});
  panel.object().addComponent<ui::Image>().color = {0.05f, 0.07f, 0.12f, 0.85f};
  auto& title = widget(scene, panel.object(), "Title", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -16});
  auto& text = title.object().addComponent<ui::Text>();
  text.text = "<size=30><b>MECHFORM</b></size> render test\n<color=#ffcc33>rich text</color>, <b>bold</b> and <color=#66ddff>colour</color>";
  text.fontSize = 20;
  text.color = {1, 1, 1, 1};

  auto& barBack = widget(scene, root, "HealthBack", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 26});
  barBack.object().addComponent<ui::Image>().color = {0, 0, 0, 0.6f};
  auto& bar = widget(scene, barBack.object(), "Health", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-6, -6});
  auto& fill = bar.object().addComponent<ui::Image>();
  fill.color = {0.2f, 0.85f, 0.3f, 1};
  fill.fillMethod = ui::FillMethod::Horizontal;
  fill.setFillAmount(0.7f);

  auto& radial = widget(scene, root, "Timer", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {90, 90});
  auto& r = radial.object().addComponent<ui::Image>();
  r.color = {0.95f, 0.35f, 0.2f, 0.9f};
  r.fillMethod = ui::FillMethod::Radial360;
  r.setFillAmount(0.65f);

  auto& reticle = widget(scene, root, "Reticle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48});
  auto& sprite = reticle.object().addComponent<ui::Image>();
  sprite.sprite = "ui/reticle.png";
  sprite.color = {1, 0.3f, 0.25f, 0.9f};
  sprite.raycastTarget = false;

  auto& slider = widget(scene, root, "Volume", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {320, 28});
  slider.object().addComponent<ui::Image>().color = {0.15f, 0.15f, 0.2f, 0.8f};
  slider.object().addComponent<ui::Slider>().setValue(0.4f);
}

// One model to spawn: the file's name under models/ without its extension, the look handed to
// spawnModel, the position and the yaw in degrees. The pointers are not owned; string literals
// fill them here.
struct Placed {
  const char* model;
  const char* look;
  Vec3 position;
  float yaw;
};

}  // namespace

// Cameras and the spark source are appended to the settings, so a second call on the same scene
// would add them again. A count of zero or less still gives the ground, cameras and HUD.
bool buildTestScene(World& world, int models, std::string& error) {
  Scene& scene = world.scene();
  auto& settings = scene.service<render::RenderSettings>();
  render::CameraSetup main;
  main.position = {0, 5.5, -15};
  // Aims at the point (0, 1.5, 10) down the street: from the camera that is the direction (0, -4,
  // 25).
  main.rotation = Quat::lookRotation(Vec3{0, 1.5f, 10} - main.position);
  main.farClip = 600;
  settings.cameras.push_back(main);
  render::CameraSetup minimap;
  minimap.position = {0, 120, 30};
  minimap.rotation = Quat::fromEulerDegrees(90, 0, 0);
  minimap.orthoSize = 45;
  minimap.viewport = {0.80f, 0.52f, 0.18f, 0.3f};
  minimap.sky = false;
  minimap.clear = {0.08f, 0.1f, 0.12f, 1};
  // Must stay above 120, the camera's height over the ground, or the ground drops out of the map.
  minimap.farClip = 200;
  minimap.depth = 1;
  settings.cameras.push_back(minimap);
  // Captures nothing, so it can safely be called after this function has returned; the time comes
  // from the world it is given.
  settings.sources.push_back([](World& w, render::RenderFrame& f) {
    // Sparks from the flying car's jets, standing in for a particle system.
    float t = static_cast<float>(w.time().time);
    for (int i = 0; i < 60; ++i) {
      // The spark's age from 0 to 1, over two thirds of a second. The index staggers the sparks:
      // at t = 1, spark 10 has 1.5 + 1.37 = 2.87, so its age is 0.87. Size and alpha shrink with
      // age.
      float k = std::fmod(t * 1.5f + static_cast<float>(i) * 0.137f, 1.0f);
      float a = static_cast<float>(i) * 2.4f;
      // The -7.5 and 4.0 repeat the flying car's x and z from the row below; move both together.
      f.billboards.push_back({{-7.5f + 0.3f * std::cos(a), 1.0f + 0.3f * std::sin(a) + k * 0.5f, 4.0f - 2.2f - k * 3.0f},
                              0.35f * (1 - k) + 0.05f,
                              {1.0f, 0.55f + 0.4f * (1 - k), 0.15f, 1 - k}});
    }
  });

  SceneObject& ground = scene.createObject("Ground");
  auto& g = ground.addComponent<render::MeshRenderer>();
  g.shape = render::Primitive::Plane;
  g.size = {800, 1, 800};
  g.color = {0.36f, 0.56f, 0.25f, 1};

  // The order matters: a small count takes entries from the front, and the lines after the list
  // adjust entries 0 and 5 by index.
  std::vector<Placed> row = {
      {"robot", "", {-9, 0, 4}, 180},         {"tiger", "orange", {-4.5f, 0, 4}, 200}, {"tiger", "snow", {-2.5f, 0, 6}, 180},
      {"tiger", "shadow", {-0.5f, 0, 4}, 160}, {"car", "", {3, 0, 3}, 150},          {"flying_car", "", {-7.5f, 0, 4}, 200},
      {"truck", "", {7, 0, 10}, 180},          {"enemy_drone", "", {-3, 1, 12}, 180}, {"enemy_tank", "", {4, 0, 16}, 200},
      {"traffic_car", "yellow", {1.5f, 0, 22}, 0}, {"ramp", "", {0, 0, 30}, 0},       {"tree", "autumn", {-12, 0, 12}, 0},
      {"building", "brick", {-18, 0, 26}, 90}, {"road", "", {0, 0, 10}, 0},
  };
  // The flying car sits a little up, as if hovering.
  row[5].position.y = 0.6f;
  row[0].position.x = -10.5f;
  std::vector<Placed> placed;
  for (int i = 0; i < models && i < static_cast<int>(row.size()); ++i) placed.push_back(row[static_cast<std::size_t>(i)]);
  const char* fillers[][2] = {{"building", "grey"}, {"tree", "summer"}, {"traffic_car", "blue"}, {"building", "sand"},
                              {"tree", "autumn"},  {"traffic_car", "green"}, {"road", ""}, {"traffic_car", "white"}};
  // Runs just when the whole row has been placed, so k starts at 0 and is not negative.
  for (int i = static_cast<int>(placed.size()); i < models; ++i) {
    int k = i - static_cast<int>(row.size());
    // Out along both sides of the street, further away as the count grows.
    int side = k % 2 == 0 ? -1 : 1;
    int slot = k / 2;
    // Six places a side, then 12 further along z. For k = 13 the side is right and the slot 6,
    // which gives x = 16, z = 32 and filler 5, the green traffic car.
    float x = static_cast<float>(side) * (16.0f + 10.0f * static_cast<float>(slot % 6));
    float z = 20.0f + 12.0f * static_cast<float>(slot / 6);
    const char* const* f = fillers[static_cast<std::size_t>(k) % 8];
    if (std::string(f[0]) == "road") x = 0;
    placed.push_back({f[0], f[1], {x, 0, z}, side < 0 ? 90.0f : -90.0f});
  }

  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const render::ModelDesc* model = render::ModelLibrary::shared().find("models/" + std::string(p.model) + ".yaml", error);
    if (!model) return false;
    SceneObject& o = render::spawnModel(scene, *model, p.look);
    o.transform().setLocalPosition(p.position);
    o.transform().setLocalEulerAngles({0, p.yaw, 0});
    std::string name = p.model;
    // Scenery has nothing to animate. The others start 0.37 s apart by list index, so entry 4 runs
    // 1.48 s ahead of the clock.
    if (name != "road" && name != "building" && name != "ramp" && name != "tree")
      o.addComponent<TestSceneAnimator>().phase = static_cast<float>(i) * 0.37f;
  }
  buildHud(scene);
  scene.createObject("Label").addComponent<TestSceneLabel>();
  return true;
}

}  // namespace mf::app
