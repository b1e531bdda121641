/*
 * Builds the world that zone tests run in and measures when a zone completes. The constructor
 * installs the preferences and calls fresh(), which resets the world and log and points the shared
 * manager instance at a new one. Builders then add objects to that scene, so references taken
 * before another fresh() must not be used after it. Completion is read from the manager's falling
 * target count.
 */
#include "zone_fixture.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/ui/text.h"

namespace mf::test {

MF_DESCRIBE(StayCounter) {}

ZoneTest::ZoneTest() {
  Prefs::install(prefs);
  fresh();
}

ZoneTest::~ZoneTest() { Prefs::uninstall(); }

void ZoneTest::fresh() {
  reset();
  logs.clear();
  // An inactive manager never starts: only the counting and its label are used.
  SceneObject& game = prop("GameManager");
  manager = &game.addComponent<levelmanager_KT>();
  // Starting at kTargets makes counted() zero; when a zone takes it from 5 to 4, counted() is 1.
  manager->remaintargets = kTargets;
  manager->enemies_remain = prop("TargetsText").addComponent<ui::Text>();
  levelmanager_KT::instance = *manager;
}

SceneObject& ZoneTest::waitbar() {
  SceneObject& bar = prop("WaitBar");
  bar.addComponent<ui::Image>().fillMethod = ui::FillMethod::Horizontal;
  return bar;
}

SceneObject& ZoneTest::zoneObject(const std::string& name, const std::string& countTag) {
  SceneObject& z = scene().createObject(name);
  auto& box = z.addComponent<BoxCollider>();
  box.setSize({6, 6, 6});
  box.setTrigger(true);
  z.addComponent<StayCounter>().tag = countTag;
  return z;
}

SceneObject& ZoneTest::vehicle(const std::string& name, const std::string& tag, Vec3 at, SceneObject* parent) {
  SceneObject& v = scene().createObject(name, parent);
  v.setTag(tag);
  v.transform().setPosition(at);
  v.addComponent<BoxCollider>().setSize({1, 1, 1});
  auto& body = v.addComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  return v;
}

SceneObject& ZoneTest::prop(const std::string& name, bool active, SceneObject* parent) {
  SceneObject& o = scene().createObject(name, parent);
  o.setActive(active);
  return o;
}

// The count must be exact, so expecting false with the default also passes when the line was
// logged twice.
bool ZoneTest::logged(const std::string& line, int times) const {
  return std::count(logs.lines().begin(), logs.lines().end(), line) == times;
}

int ZoneTest::framesUntilCounted(int limit) {
  for (int n = 1; n <= limit; ++n) {
    world().frame(kFixedStep);
    // Checked after the frame, so the completing frame is included.
    if (counted() > 0) return n;
  }
  return -1;
}

}  // namespace mf::test
