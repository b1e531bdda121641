#pragma once
// The real gameplay scene with a mission started, and trigger volumes and bodies made on the spot
// around the active body, so that each objective is set off through the physics as in play.
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "gameplay_fixture.h"

namespace objectives_test {

using gameplay_test::kFrame;

class ObjectiveScene : public gameplay_test::GameplayScene {
protected:
  void play(int level) {
    enter(level);
    startMission();
  }
  mf::SceneObject& body() { return *manager().currentplayer; }
  mf::Vec3 bodyAt() { return body().transform().position(); }

  // An object at `position` tagged `tag` with a trigger box of side `side`.
  mf::SceneObject& volume(const char* name, const char* tag, const mf::Vec3& position, float side = 4.0f) {
    mf::SceneObject& o = world.scene().createObject(name);
    o.setTag(tag);
    o.transform().setPosition(position);
    auto& box = o.addComponent<mf::BoxCollider>();
    box.setSize({side, side, side});
    box.setTrigger(true);
    return o;
  }
  // A behaviour of type T on a trigger volume round the active body: it is entered at the next step.
  template <typename T>
  T& aroundBody(const char* name, const char* tag) {
    return volume(name, tag, bodyAt()).addComponent<T>();
  }
  // A plain object, switched off, for a behaviour to show or launch.
  mf::SceneObject& prop(const char* name, bool active = false, const mf::Vec3& position = {}) {
    mf::SceneObject& o = world.scene().createObject(name);
    o.transform().setPosition(position);
    o.setActive(active);
    return o;
  }
  // A moving body tagged `tag`, with a small sphere, placed at `position`; gravity off so it stays.
  mf::SceneObject& taggedBody(const char* name, const char* tag, const mf::Vec3& position) {
    mf::SceneObject& o = world.scene().createObject(name);
    o.setTag(tag);
    o.transform().setPosition(position);
    o.addComponent<mf::Rigidbody>().useGravity = false;
    o.addComponent<mf::SphereCollider>().setRadius(0.5f);
    return o;
  }
  bool kinematic(mf::SceneObject& o) { return o.getComponent<mf::Rigidbody>()->isKinematic; }
  bool exists(const std::string& path) { return world.scene().findByPath(path) != nullptr; }
  int count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  int cash() { return prefs.getInt("Cash"); }
};

}  // namespace objectives_test
