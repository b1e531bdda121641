/*
 * Loads valid scene text and checks the objects that come out of it. Most tests put YAML into the
 * fixture's in-memory files, call loadLive() to load it and make it the world's current scene,
 * then find objects by path and inspect their components. They cover field values, object
 * settings, includes, copies of a template and bindings. The reload test uses load() instead,
 * which returns the scene without installing it.
 */
#include <gtest/gtest.h>

#include "engine/reflect/text.h"
#include "loader_fixture.h"

namespace mf::test {
namespace {

// Every kind of field, written the way a level designer would, and the canonical text it reads as.
struct FieldCase {
  // The registered name, used both as the YAML key and to look the field up through reflection.
  const char* field;
  // Pasted as it stands after "field: ", so it has to be valid YAML on one line.
  const char* yaml;
  // This can differ from what was written: "[1, 2]" for a vector reads as "1 2", "./Child" as the
  // full path "/Root/Child", and "~" as empty text.
  const char* text;
};
// The paths depend on the scene built in the test below, with /Root, /Root/Child and /Other, and
// the two asset names on those the fixture registers. Renaming any of them breaks rows here.
const FieldCase kFieldCases[] = {
    {"flag", "true", "true"},
    {"count", "-7", "-7"},
    {"speed", "2.5", "2.5"},
    {"label", "\"two words: quoted\"", "two words: quoted"},
    {"key", "x", "x"},
    {"mood", "Angry", "Angry"},
    {"size", "[1, 2]", "1 2"},
    {"offset", "1 2 3", "1 2 3"},
    {"turn", "[0, 0, 0, 1]", "0 0 0 1"},
    {"tint", "[1, 0.5, 0, 1]", "1 0.5 0 1"},
    {"target", "/Other", "/Other"},
    {"peer", "/Other#Sample", "/Other#Sample"},
    {"model", "models/crate.yaml", "models/crate.yaml"},
    {"icon", "sprites/icon.png", "sprites/icon.png"},
    {"onClick", "{target: /Other, method: Sample.add, arg: 2}", "/Other | Sample.add | 2"},
    {"counts", "[1, 2, 3]", "[1, 2, 3]"},
    {"points", "[[0, 0, 1], \"1 2 3\"]", "[0 0 1, 1 2 3]"},
    {"targets", "[/Other, ~, ./Child]", "[/Other, , /Root/Child]"},
    {"onDown", "[{target: /Root, method: SceneObject.setActive, arg: false}]",
     "[/Root | SceneObject.setActive | false]"},
    {"names", "[a, \"b c\"]", "[a, b c]"},
};

TEST_F(LoaderTest, EveryFieldTypeReadsFromYamlAndRoundTripsThroughItsText) {
  std::string fields;
  // Ten spaces place the fields inside the Sample entry, so a single component receives all the
  // rows.
  for (const auto& c : kFieldCases) fields += std::string("          ") + c.field + ": " + c.yaml + "\n";
  Scene& scene = loadLive("objects:\n"
                          "  - name: Root\n"
                          "    components:\n"
                          "      - Sample:\n" +
                          fields +
                          "    children:\n"
                          "      - name: Child\n"
                          "  - name: Other\n"
                          "    components: [Sample]\n");
  Sample& s = component<Sample>(scene, "/Root");
  for (const auto& c : kFieldCases) {
    std::string text, error;
    ASSERT_TRUE(reflect::getField(s, c.field, text, error)) << error;
    EXPECT_EQ(text, c.text) << c.field;
    // The skip goes by name: onClick and onDown match, and so would any later field whose name
    // starts with "on".
    if (std::string_view(c.field).starts_with("on")) continue;  // bindings are read from maps only
    // The text just read is written back and read again, which shows that the canonical form is
    // itself accepted as input.
    ASSERT_TRUE(reflect::setField(s, c.field, text, error)) << c.field << ": " << error;
    std::string again;
    reflect::getField(s, c.field, again, error);
    EXPECT_EQ(again, text) << c.field;
  }
  // Matching text shows only the path, so this compares the pointer with the component itself.
  EXPECT_EQ(s.peer.get(), &component<Sample>(scene, "/Other"));
  // The "~" keeps its place in the list as a null reference, so the entries after it do not shift.
  EXPECT_EQ(s.targets[1], nullptr);
}

TEST_F(LoaderTest, ObjectSettingsAndTransformAreApplied) {
  Scene& scene = loadLive(R"(objects:
  - name: Crate
    tag: Enemy
    layer: 8
    active: false
    static: true
    transform: {position: [1, 2, 3], rotation: [0, 90, 0], scale: [2, 2, 2]}
    components:
      - Marker: {id: 4, enabled: false}
)");
  SceneObject* o = scene.findByPath("/Crate");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->tag(), "Enemy");
  EXPECT_EQ(o->layer(), 8);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(o->isStatic());
  EXPECT_EQ(o->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(o->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 2));
  Marker* m = o->getComponent<Marker>();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->id, 4);
  // Marker registers only id as a field of its own, yet enabled is set from the same map.
  EXPECT_FALSE(m->enabled());
}

TEST_F(LoaderTest, IncludesSpliceSubtreesAndResolveTheirPathsInTheWholeScene) {
  // /Player does not exist in this file; it is found because paths are resolved once the including
  // scene is complete. "./Door#Sample" starts from the object that holds the component, so it
  // works wherever Level is placed.
  files.add("layouts/level.yaml", R"(objects:
  - name: Level
    active: false
    components:
      - Sample: {target: /Player, peer: ./Door#Sample}
    children:
      - name: Door
        components: [Sample]
      - include: layouts/prop.yaml
)");
  // Included once through level.yaml and once at the top level, which gives two separate objects.
  // That is not a cycle, since the file never includes itself.
  files.add("layouts/prop.yaml", "objects:\n  - name: Prop\n    components: [Marker]\n");
  Scene& scene = loadLive(R"(objects:
  - name: Player
  - name: Layouts
    children:
      - include: layouts/level.yaml
  - include: layouts/prop.yaml
)");
  Sample& level = component<Sample>(scene, "/Layouts/Level");
  EXPECT_EQ(level.target.get(), scene.findByPath("/Player"));
  EXPECT_EQ(level.peer.get(), &component<Sample>(scene, "/Layouts/Level/Door"));
  EXPECT_TRUE(scene.findByPath("/Layouts/Level/Prop"));
  EXPECT_TRUE(scene.findByPath("/Prop")) << "the same file may be included twice";
  EXPECT_FALSE(scene.findByPath("/Layouts/Level")->activeSelf());
}

TEST_F(LoaderTest, InstantiatingAnInSceneTemplateRemapsInsideReferencesAndKeepsOutsideOnes) {
  Scene& scene = loadLive(R"(objects:
  - name: Player
  - name: Templates
    active: false
    children:
      - name: Enemy
        components:
          - Sample:
              target: /Player
              peer: ./Gun#Sample
              onClick: {target: ./Gun, method: Sample.ping}
              targets: [/Player, ./Gun]
              onDown: [{target: ./Gun, method: Sample.aim, arg: ./Gun}, {target: ./Gun, method: Sample.aim, arg: /Player}]
        children:
          - name: Gun
            components: [Sample]
)");
  SceneObject& original = *scene.findByPath("/Templates/Enemy");
  // References to objects within the copied subtree must move to their copies, while those leading
  // out of it, such as /Player, must stay. The checks below go through a plain reference, a
  // component reference, a list and bindings.
  SceneObject& copy = scene.instantiate(original, Vec3(5, 0, 0), Quat());
  Sample& s = *copy.getComponent<Sample>();
  // Looked up from the copy, so this is the new Gun and not the one under /Templates.
  SceneObject* gun = copy.findChild("Gun");
  ASSERT_TRUE(gun);
  EXPECT_EQ(s.target.get(), scene.findByPath("/Player"));
  EXPECT_EQ(s.peer.get(), gun->getComponent<Sample>());
  EXPECT_EQ(s.onClick.target.get(), gun);
  EXPECT_EQ(s.targets[0].get(), scene.findByPath("/Player"));
  EXPECT_EQ(s.targets[1].get(), gun);
  // Templates is inactive but Enemy itself is not, so the copy is active only if it does not end
  // up below Templates.
  EXPECT_TRUE(copy.activeInHierarchy());
  s.onClick.invoke();
  // The two counts together show that the call reached the copy's Gun and left the template's
  // alone.
  EXPECT_EQ(gun->getComponent<Sample>()->pings, 1);
  EXPECT_EQ(original.findChild("Gun")->getComponent<Sample>()->pings, 0);
  s.onDown[0].invoke();
  EXPECT_EQ(gun->getComponent<Sample>()->aimed.get(), gun) << "an object argument inside the copy is remapped";
  s.onDown[1].invoke();
  EXPECT_EQ(gun->getComponent<Sample>()->aimed.get(), scene.findByPath("/Player"));
}

TEST_F(LoaderTest, BindingsCallMethodsWithTheirArgumentAndSwitchObjects) {
  Scene& scene = loadLive(R"(objects:
  - name: Button
    components:
      - Sample:
          onDown:
            - {target: /Manager, method: Sample.add, arg: 3}
            - {target: /Manager, method: Sample.setLabel, arg: "go now"}
            - {target: /Manager, method: Marker.bump}
            - {target: /Panel, method: SceneObject.setActive, arg: false}
            - {target: /Manager, method: Sample.aim, arg: /Panel}
  - name: Manager
    components: [Sample, Marker]
  - name: Panel
)");
  // The bindings run in list order: add(3) takes count from 0 to 3, and bump, which has no
  // argument, takes id from 0 to 1. setActive belongs to the object and not to a component.
  for (const Binding& b : component<Sample>(scene, "/Button").onDown) b.invoke();
  Sample& manager = component<Sample>(scene, "/Manager");
  EXPECT_EQ(manager.count, 3);
  EXPECT_EQ(manager.lastLabel, "go now");
  EXPECT_EQ(component<Marker>(scene, "/Manager").id, 1);
  EXPECT_FALSE(scene.findByPath("/Panel")->activeSelf());
  EXPECT_EQ(manager.aimed.get(), scene.findByPath("/Panel")) ;

  // onDown[0] targets Manager, so once that is gone, invoking it must throw instead of quietly
  // doing nothing. `manager` refers to a component of this object and must not be used from here
  // on.
  scene.destroy(*scene.findByPath("/Manager"));
  world.frame(0.016f);
  EXPECT_THROW(component<Sample>(scene, "/Button").onDown[0].invoke(), MissingReference);
}

TEST_F(LoaderTest, ReloadingUsesWhatTheFilesSayNowAndReportsOldProblemsAgain) {
  ASSERT_TRUE(load("objects:\n  - name: First\n"));
  // load() replaces the text under the same file name, so finding First here would mean that an
  // earlier result was reused.
  auto again = load("objects:\n  - name: Second\n");
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->findByPath("/Second"));
  EXPECT_FALSE(again->findByPath("/First"));
  // The same broken text is loaded twice. load() clears errors first, so a size of 1 on the second
  // pass means the problem was found again, not left over.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(load("objects:\n  - name: [Broken\n"));
    ASSERT_EQ(errors.size(), 1u) << "attempt " << attempt;
    EXPECT_EQ(errors[0].line, 3);
  }
}

}  // namespace
}  // namespace mf::test
