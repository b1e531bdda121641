#pragma once
// Component types for the loader's tests, benchmark and fuzz target: one field of every kind a
// scene file can set, and a few methods to bind to.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/reflect/binding.h"
#include "engine/scene/asset_registry.h"

namespace mf::test {

enum class Mood { Calm, Angry, Sleepy };

class Sample : public Behaviour {
  MF_COMPONENT(Sample, Behaviour)
public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  char key = 'a';
  Mood mood = Mood::Calm;
  Vec2 size;
  Vec3 offset;
  Quat turn;
  Color tint;
  Ref<SceneObject> target;
  Ref<Sample> peer;
  Asset<ModelAsset> model;
  Asset<SpriteAsset> icon;
  Binding onClick;
  List<int> counts;
  List<Vec3> points;
  List<Ref<SceneObject>> targets;
  List<Binding> onDown;
  List<std::string> names;

  int pings = 0;
  std::string lastLabel;
  Ref<SceneObject> aimed;
  void aim(Ref<SceneObject> at) { aimed = at; }
  void ping() { ++pings; }
  void add(int n) { count += n; }
  void setLabel(std::string s) { lastLabel = std::move(s); }
  void twoArgs(int a, int b) { count = a + b; }
};

// A second type, so that component references and bindings can name a type other than the field's.
class Marker : public Component {
  MF_COMPONENT(Marker, Component)
public:
  int id = 0;
  void bump() { ++id; }
};

}  // namespace mf::test

MF_ENUM(mf::test::Mood, "Calm", "Angry", "Sleepy");
