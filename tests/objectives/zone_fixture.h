#pragma once
// A headless world with physics, the vehicle kit and an in-memory preference store, a level manager
// that only counts (its scene references are not needed for countfunt), and builders for a zone
// with its wait bar and for the vehicles that drive into it. Vehicles are kinematic boxes placed
// inside the zone, without gravity, so every physics step they stay is one holding step.
#include <gtest/gtest.h>

#include <string>

#include "../engine/kits/vehicle/vehicle_fixture.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "gameplay/levelmanager_KT.h"

namespace mf::test {

// Counts the holding steps its zone hears, for the named tag. Added before the zone, so it also
// hears the step that completes the zone.
class StayCounter : public Behaviour {
  MF_COMPONENT(StayCounter, Behaviour)
public:
  std::string tag = "player";
  int stays = 0;
  void onTriggerStay(Collider& other) override {
    if (other.object().compareTag(tag)) ++stays;
  }
};

class ZoneTest : public VehicleTest {
protected:
  static constexpr int kTargets = 5;

  ZoneTest();
  ~ZoneTest() override;
  // A fresh world and level manager, for tests that run several cases.
  void fresh();

  // An inactive wait bar with a fillable image, as scenes author it.
  SceneObject& waitbar();
  // A 6 m trigger box at the origin with its stay counter; the zone behaviour is added after it.
  SceneObject& zoneObject(const std::string& name = "Zone", const std::string& countTag = "player");
  // A kinematic 1 m box body at `at`, tagged on its own object.
  SceneObject& vehicle(const std::string& name, const std::string& tag, Vec3 at = {}, SceneObject* parent = nullptr);
  // An inactive plain object, for cameras, markings, dummies and next points.
  SceneObject& prop(const std::string& name, bool active = false, SceneObject* parent = nullptr);

  float fill(SceneObject& bar) { return bar.getComponent<ui::Image>()->fillAmount(); }
  int counted() const { return kTargets - manager->remaintargets; }
  bool logged(const std::string& line, int times = 1) const;
  // Steps whole frames until a target is counted; returns how many, or -1 after `limit`.
  int framesUntilCounted(int limit = 500);
  StayCounter& counter(SceneObject& zone) { return *zone.getComponent<StayCounter>(); }

  Prefs prefs;
  log::Capture logs;
  levelmanager_KT* manager = nullptr;
};

}  // namespace mf::test
