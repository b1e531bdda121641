/*
 * Recolours, hides and relights a scene for night and winter. awake settles the two flags from the
 * scene and the preferences and changes the global lighting; the objects follow in lateUpdate,
 * which calls apply at most twice, once on its first run and once when the mission timer is seen
 * running. apply walks the whole object tree and picks objects by name ending. It assigns fixed
 * values rather than adjusting present ones, so a second pass over the same object gives the same
 * result.
 */
#include "gameplay/worldmode.h"

#include <functional>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/TimeController_KT.h"

using mf::Color;

MF_DESCRIBE(worldmode) {
  t.field("night", &worldmode::night)
      .field("winter", &worldmode::winter)
      .field("windows", &worldmode::windows)
      .field("lamps", &worldmode::lamps)
      .field("snow", &worldmode::snow)
      .field("bare", &worldmode::bare);
  t.method("apply", &worldmode::apply);
}

namespace {

constexpr Color kLitWindow{1.0f, 0.84f, 0.48f, 1};
constexpr Color kDarkWindow{0.07f, 0.09f, 0.14f, 1};
constexpr Color kLamp{1.0f, 0.93f, 0.7f, 1};
constexpr Color kSnow{0.93f, 0.95f, 0.98f, 1};

bool matches(const std::string& name, const mf::List<std::string>& patterns) {
  // Compares the end of the name: the pattern "Window" matches "House_Window" but not "Window_2".
  // An empty pattern matches every name.
  for (const std::string& p : patterns)
    if (name.size() >= p.size() && name.compare(name.size() - p.size(), p.size(), p) == 0) return true;
  return false;
}

// Every object below `o`, shown or not.
void walk(mf::SceneObject& o, const std::function<void(mf::SceneObject&)>& fn) {
  fn(o);
  for (mf::Transform* c : o.transform().children()) walk(c->object(), fn);
}

// Not every flat has its lights on: a steady choice per window, from its place in the city.
bool windowLit(const mf::SceneObject& o) {
  // The choice depends on position alone, so a window that has not moved gets the same answer on
  // both passes of apply.
  const mf::Vec3 p = o.transform().position();
  const int h = static_cast<int>(p.x * 7.0f + p.y * 13.0f + p.z * 3.0f);
  // Folds the remainder into 0 to 4 for negative sums too: 42 gives 2 and -7 gives 3, both lit,
  // while -10 gives 0, dark.
  return ((h % 5) + 5) % 5 != 0;
}

}  // namespace

void worldmode::awake() {
  mf::Prefs& prefs = mf::Prefs::current();
  // The preference can only switch a mode on; a flag already set in the scene stays set.
  night = night || prefs.getInt("daynight", 0) == 1;
  winter = winter || prefs.getInt("season", 0) == 1;
  applyLighting();
}

namespace {
// The light of a mode: what it changes of the scene's lighting.
struct Mood {
  Color sun, ambient, skyTop, skyHorizon, groundHorizon;
  float fogStart, fogEnd;
};
// A cold, hazy winter day; a dark night, its fog closing in.
constexpr Mood kWinter{{0.92f, 0.95f, 1.0f, 1}, {0.52f, 0.56f, 0.64f, 1}, {0.5f, 0.6f, 0.76f, 1},
                       {0.86f, 0.9f, 0.95f, 1}, {0.8f, 0.83f, 0.87f, 1}, 40, 260};
constexpr Mood kNight{{0.22f, 0.26f, 0.4f, 1}, {0.1f, 0.12f, 0.2f, 1}, {0.01f, 0.02f, 0.06f, 1},
                      {0.06f, 0.08f, 0.16f, 1}, {0.04f, 0.04f, 0.07f, 1}, 50, 300};

// Writes every field of the mood, so a second call leaves nothing of the first.
void light(mf::render::Lighting& l, const Mood& m) {
  l.sunColor = m.sun;
  l.ambient = m.ambient;
  l.skyTop = m.skyTop;
  l.skyHorizon = m.skyHorizon;
  l.groundHorizon = m.groundHorizon;
  l.fogStart = m.fogStart;
  l.fogEnd = m.fogEnd;
}
}  // namespace

void worldmode::applyLighting() {
  mf::render::Lighting& l = scene().service<mf::render::RenderSettings>().lighting;
  // Order matters: when both flags are set, the night values must be written last to win.
  if (winter) light(l, kWinter);
  if (night) light(l, kNight);  // a winter night is a night
}

void worldmode::apply() {
  for (mf::SceneObject* root : scene().roots()) {
    walk(*root, [&](mf::SceneObject& o) {
      const std::string& name = o.name();
      auto* mesh = o.getComponent<mf::render::MeshRenderer>();
      // Comes before the mesh check so that a bare object without a renderer of its own, such as a
      // parent of leaf meshes, is hidden too.
      if (winter && matches(name, bare) && o.activeSelf()) o.setActive(false);
      if (!mesh) return;
      if (winter && matches(name, snow)) mesh->color = kSnow;
      if (night && matches(name, windows)) {
        const bool lit = windowLit(o);
        mesh->color = lit ? kLitWindow : kDarkWindow;
        // Unlit material shows the colour at full strength despite the dim night light; dark
        // windows keep their material and are shaded as usual.
        if (lit) mesh->material = mf::render::Material::Unlit;
      }
      if (night && matches(name, lamps)) {
        mesh->color = kLamp;
        mesh->material = mf::render::Material::Unlit;
      }
    });
  }
}

void worldmode::lateUpdate() {
  if (!applied_) {
    applied_ = true;
    apply();
  }
  // If the timer already runs on the first call, both passes happen in the same frame.
  if (!started_ && TimeController_KT::starttimer) {
    started_ = true;
    apply();
  }
}
