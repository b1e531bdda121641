#pragma once
// Probe: a behaviour that records each callback as "label:step", with optional hooks, so tests can
// read the exact order of the lifecycle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace mf::test {

std::vector<std::string>& journal();

class Probe : public Behaviour {
  MF_COMPONENT(Probe, Behaviour)
public:
  std::string label = "probe";
  int count = 0;
  Ref<SceneObject> target;
  Ref<Probe> peer;
  std::function<void(Probe&)> onAwake, onStartHook, onUpdateHook, onEnableHook, onDisableHook, onCall;

  void awake() override { note("awake", onAwake); }
  void onEnable() override { note("onEnable", onEnableHook); }
  void onDisable() override { note("onDisable", onDisableHook); }
  void start() override { note("start", onStartHook); }
  void update() override { note("update", onUpdateHook); }
  void onDestroy() override { note("onDestroy", {}); }

  void ping() {
    ++count;
    note("ping", onCall);
  }
  void add(int n) { count += n; }
  void unregistered() {}

private:
  void note(const char* step, const std::function<void(Probe&)>& hook) {
    journal().push_back(label + ":" + step);
    if (hook) hook(*this);
  }
};

// Records journal entries produced only after construction.
struct JournalTest {
  JournalTest() { journal().clear(); }
};

// A world with one object carrying one probe, and a way to run frames.
class OneProbe : public ::testing::Test, JournalTest {
protected:
  World world;
  Scene& scene = world.scene();
  SceneObject& object = scene.createObject("o");
  Probe& probe = object.addComponent<Probe>();

  void run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) world.frame(dt);
  }
};

}  // namespace mf::test
