/*
 * Checks how instance entries copy a template into a scene and what becomes of the paths inside
 * it. A test adds template text to the files, loads a scene that places it, then compares
 * references by address, so a copy that points into its sibling would show. A path can start at
 * the object that holds it, at the template's root or at the surrounding scene, and an override
 * resolves in the file where it is written. Later tests read the same kind of data through the
 * checks that build no scene, and a table of faulty entries pins down the error texts and their
 * lines.
 */
#include <gtest/gtest.h>

#include "engine/scene/data_check.h"
#include "loader_fixture.h"

namespace mf::test {
namespace {

// A zone template whose fields point inside it in every way a path can: relative, absolute from
// the template's root, as a component and as a binding target.
constexpr const char* kZone = R"(objects:
  - name: Zone
    components:
      - Sample: {count: 1, label: zone, target: ./Bar, peer: /Zone/Bar#Sample, onClick: {target: /Zone, method: Sample.aim, arg: /Zone/Bar}}
    children:
      - name: Bar
        components: [Sample, Marker]
)";

class Instances : public LoaderTest {
protected:
  // Adds the template before a test body runs, so scenes can place it straight away; tests that
  // need other templates add them themselves.
  Instances() { files.add("templates/zone.yaml", kZone); }
  // The path must name an object in the scene, since a reference cannot stand for a missing one. A
  // failed lookup prints the path.
  SceneObject& at(Scene& scene, std::string_view path) {
    SceneObject* o = scene.findByPath(path);
    EXPECT_TRUE(o) << path;
    return *o;
  }
};

TEST_F(Instances, CopyTheTemplateWithOverridesAndPointTheirReferencesAtTheirOwnCopy) {
  // Zone1 refers to Zone2, which stands later in the list, so a reference must be resolvable to an
  // object not yet read. Keys in set have the form Child/Path#Type.field: with nothing before #
  // the instance's root is meant, while Bar#Marker.id reaches the Marker on its child Bar.
  Scene& scene = loadLive(R"(objects:
  - name: Level
    children:
      - instance: templates/zone.yaml
        name: Zone1
        transform: {position: [1, 2, 3]}
        set:
          "#Sample.count": 5
          "#Sample.target": ../Zone2
          "Bar#Marker.id": 7
          "Bar#Sample.enabled": false
      - instance: templates/zone.yaml
        name: Zone2
        tag: Extra
        active: false
      - instance: templates/zone.yaml
)");
  Sample& one = component<Sample>(scene, "/Level/Zone1");
  Sample& two = component<Sample>(scene, "/Level/Zone2");
  EXPECT_EQ(one.count, 5);
  EXPECT_EQ(one.label, "zone") << "fields that are not overridden keep the template's value";
  EXPECT_EQ(two.count, 1);
  // ../Zone2 goes from Zone1 up to Level and down to Zone2. The template has no such sibling, so
  // the path makes sense only where the instance stands.
  EXPECT_EQ(one.target.get(), &at(scene, "/Level/Zone2")) << "an override resolves from where the instance stands";
  EXPECT_EQ(two.target.get(), &at(scene, "/Level/Zone2/Bar"));
  EXPECT_EQ(one.peer.get(), &component<Sample>(scene, "/Level/Zone1/Bar")) << "the template's /Zone/Bar is the copy's";
  EXPECT_EQ(two.peer.get(), &component<Sample>(scene, "/Level/Zone2/Bar"));
  EXPECT_EQ(one.onClick.target.get(), &at(scene, "/Level/Zone1"));
  // Invoking runs Sample.aim on Zone1, and aimed then shows which object arrived as the argument.
  // The argument is held in the binding apart from its target, so a copy that remapped just the
  // target would fail here.
  one.onClick.invoke();
  EXPECT_EQ(one.aimed.get(), &at(scene, "/Level/Zone1/Bar")) << "an object argument is remapped like any reference";
  EXPECT_EQ(component<Marker>(scene, "/Level/Zone1/Bar").id, 7);
  EXPECT_EQ(component<Marker>(scene, "/Level/Zone2/Bar").id, 0);
  EXPECT_FALSE(component<Sample>(scene, "/Level/Zone1/Bar").enabled());
  EXPECT_TRUE(component<Sample>(scene, "/Level/Zone2/Bar").enabled());
  EXPECT_EQ(at(scene, "/Level/Zone1").transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_TRUE(at(scene, "/Level/Zone1").activeSelf());
  EXPECT_FALSE(at(scene, "/Level/Zone2").activeSelf());
  EXPECT_EQ(at(scene, "/Level/Zone2").tag(), "Extra");
  EXPECT_EQ(at(scene, "/Level/Zone2/Bar").tag(), "Untagged") << "only the root is retagged";
  EXPECT_EQ(at(scene, "/Level/Zone1").tag(), "Untagged");
  EXPECT_EQ(component<Sample>(scene, "/Level/Zone").count, 1) << "an instance without a name keeps the template's";
}

TEST_F(Instances, NestAndTemplatesMayBeVariantsOfOtherTemplates) {
  // A points at its sibling B in two ways: ../B starts at A itself, and /Pair/B starts at the root
  // of the template being written. Both replace paths of zone.yaml, so A must not keep its own Bar
  // as target or peer.
  files.add("templates/pair.yaml", R"(objects:
  - name: Pair
    children:
      - instance: templates/zone.yaml
        name: A
        set: {"#Sample.target": ../B, "#Sample.peer": /Pair/B#Sample}
      - instance: templates/zone.yaml
        name: B
)");
  // The root here is itself an instance, which makes the file a variant: it renames the root and
  // sets count to 9, and what it does not mention still comes from zone.yaml.
  files.add("templates/big_zone.yaml", R"(objects:
  - instance: templates/zone.yaml
    name: BigZone
    set: {"#Sample.count": 9}
)");
  // Root names change with each copy, so /Pair/B must lead to /P1/B in one and /P2/B in the other,
  // and /Zone/Bar must lead to /BigZone/Bar. P2's override reaches through two templates and turns
  // B's count from 1 into 4, while P1 must keep 1.
  Scene& scene = loadLive(R"(objects:
  - instance: templates/pair.yaml
    name: P1
  - instance: templates/pair.yaml
    name: P2
    set: {"B#Sample.count": 4}
  - instance: templates/big_zone.yaml
    set: {"Bar#Marker.id": 2}
)");
  for (const char* p : {"/P1", "/P2"}) {
    const std::string pair = p;
    Sample& a = component<Sample>(scene, pair + "/A");
    EXPECT_EQ(a.target.get(), &at(scene, pair + "/B")) << pair;
    EXPECT_EQ(a.peer.get(), &component<Sample>(scene, pair + "/B")) << pair;
    // B's target is not overridden, so it is still the ./Bar of zone.yaml after being copied first
    // into the pair and then into the scene.
    EXPECT_EQ(component<Sample>(scene, pair + "/B").target.get(), &at(scene, pair + "/B/Bar")) << pair;
  }
  EXPECT_EQ(component<Sample>(scene, "/P1/B").count, 1);
  EXPECT_EQ(component<Sample>(scene, "/P2/B").count, 4);
  EXPECT_EQ(component<Sample>(scene, "/BigZone").count, 9);
  EXPECT_EQ(component<Sample>(scene, "/BigZone").peer.get(), &component<Sample>(scene, "/BigZone/Bar"));
  EXPECT_EQ(component<Marker>(scene, "/BigZone/Bar").id, 2);
}

TEST_F(Instances, AddComponentsAndChildrenToTheInstanceAndToItsChildren) {
  // Keys in set name Extra and Inner, which exist only through add, so additions must be in place
  // before overrides are applied. Directly under add, components and children go to the instance's
  // root, while another key, such as Bar, is the path of a child that gets additions of its own.
  Scene& scene = loadLive(R"(objects:
  - instance: templates/zone.yaml
    add:
      components: [{Marker: {id: 3}}]
      children:
        - name: Extra
          components: [{Sample: {target: ../Bar}}]
        - instance: templates/zone.yaml
          name: Inner
      Bar:
        children: [{name: Lamp}]
    set: {"Extra#Sample.count": 6, "Inner#Sample.target": /Zone/Extra}
)");
  SceneObject& zone = at(scene, "/Zone");
  EXPECT_EQ(component<Marker>(scene, "/Zone").id, 3);
  // The template's Sample and the added Marker make 2: an addition goes beside the existing
  // components and replaces none.
  ASSERT_EQ(zone.components().size(), 2u);
  EXPECT_EQ(component<Sample>(scene, "/Zone/Extra").target.get(), &at(scene, "/Zone/Bar"));
  EXPECT_EQ(component<Sample>(scene, "/Zone/Extra").count, 6);
  EXPECT_EQ(component<Sample>(scene, "/Zone/Inner").target.get(), &at(scene, "/Zone/Extra"));
  // Inner is a zone inside a zone, so the template's /Zone/Bar could be mistaken for the outer
  // zone's Bar. It must mean Inner's own Bar, whereas /Zone/Extra in the override is written in
  // the scene and does mean the outer zone.
  EXPECT_EQ(component<Sample>(scene, "/Zone/Inner").peer.get(), &component<Sample>(scene, "/Zone/Inner/Bar"));
  EXPECT_TRUE(scene.findByPath("/Zone/Bar/Lamp"));
}

TEST_F(Instances, TheDataCheckReadsEveryTemplateAloneAndEveryInstanceAgainstItsTemplateEachProblemOnce) {
  // Both scenes place used.yaml and neither places unused.yaml, which separates the two ways a
  // template is reached: through a scene or on its own.
  files.add("scenes/index.yaml", "scenes:\n  - {name: a, file: scenes/a.yaml}\n  - {name: b, file: scenes/b.yaml}\n");
  files.add("templates/unused.yaml", "objects:\n  - name: U\n    components: [{Marker: {id: x}}]\n");
  files.add("templates/used.yaml", "objects:\n  - name: W\n    components: [{Sample: {count: y}}]\n");
  files.add("scenes/a.yaml", "objects:\n  - instance: templates/used.yaml\n  - instance: templates/zone.yaml\n"
                             "    set: {\"#Sample.cuont\": 1}\n");
  files.add("scenes/b.yaml", "objects:\n  - instance: templates/used.yaml\n");
  std::vector<std::string> got;
  // Cut to 40 characters, a text keeps its file, line, object and field but loses most of the
  // wording. The order matters: problems met through scenes come first, and the template that no
  // scene places follows. The bad count belongs to a line of used.yaml itself, so the second scene
  // that places it adds no error.
  for (const auto& e : scene::checkData(world, files)) got.push_back(e.format().substr(0, 40));
  EXPECT_EQ(got, (std::vector<std::string>{
                     "templates/used.yaml:3: /W: Sample.count:",
                     "scenes/a.yaml:4: /Zone: Sample.cuont: ex",
                     "templates/unused.yaml:3: /U: Marker.id: ",
                 }));
}

// A zone that points at what every level shares (a HUD): an absolute path from a root other than
// the template's own names the scene the zone is placed in, here beside relative and own-root paths.
constexpr const char* kHudZone = R"(objects:
  - name: HudZone
    components:
      - Sample:
          target: /Hud/Bar
          peer: /Hud#Sample
          targets: [/Hud, ./Inner, /HudZone/Inner]
          onClick: {target: /Hud, method: Sample.aim, arg: ./Inner}
          onDown: [{target: /HudZone, method: Sample.aim, arg: /Hud/Bar}, {target: /Hud, method: Sample.aim, arg: /HudZone/Inner}]
    children:
      - name: Inner
)";
// The text starts at the indent of a list item, so it has to follow an "objects:" line.
constexpr const char* kHud = "  - name: Hud\n    components: [Sample]\n    children: [{name: Bar}]\n";

TEST_F(Instances, ResolveATemplatesPathsIntoTheSceneWhereEachInstanceIsPlaced) {
  files.add("templates/hud_zone.yaml", kHudZone);
  // Puts the zone one template deeper, so its paths to /Hud must pass through Pair, which has no
  // Hud, and still reach the scene's.
  files.add("templates/hud_pair.yaml", "objects:\n  - name: Pair\n    children:\n      - instance: templates/hud_zone.yaml\n");
  Scene& scene = loadLive(std::string("objects:\n") + kHud + R"(  - name: Level
    children:
      - instance: templates/hud_zone.yaml
        name: Z1
      - instance: templates/hud_pair.yaml
)");
  Sample& hud = component<Sample>(scene, "/Hud");
  for (const char* p : {"/Level/Z1", "/Level/Pair/HudZone"}) {
    const std::string zone = p;
    Sample& z = component<Sample>(scene, zone);
    EXPECT_EQ(z.target.get(), &at(scene, "/Hud/Bar")) << zone;
    EXPECT_EQ(z.peer.get(), &hud) << zone;
    // One list mixes the three kinds of path, so where a path starts is decided for each item and
    // not for the field as a whole.
    ASSERT_EQ(z.targets.size(), 3u) << zone;
    EXPECT_EQ(z.targets[0].get(), &at(scene, "/Hud")) << zone;
    EXPECT_EQ(z.targets[1].get(), &at(scene, zone + "/Inner")) << zone << ": a relative path stays in the copy";
    EXPECT_EQ(z.targets[2].get(), &at(scene, zone + "/Inner")) << zone << ": so does one from the template's root";
    EXPECT_EQ(z.onClick.target.get(), &at(scene, "/Hud")) << zone;
    z.onClick.invoke();
    // The binding's target is the scene's Hud and its argument lies in the copy, so the call
    // writes to hud and not to z.
    EXPECT_EQ(hud.aimed.get(), &at(scene, zone + "/Inner")) << zone;
    // A binding may have one path in the scene and one from the template's root.
    ASSERT_EQ(z.onDown.size(), 2u) << zone;
    // The onClick call above left this zone's Inner in hud.aimed, the same value that onDown[1]
    // should produce. Without clearing it, the last check would pass even if that binding did
    // nothing.
    hud.aimed = {};
    z.onDown[0].invoke();
    EXPECT_EQ(z.aimed.get(), &at(scene, "/Hud/Bar")) << zone;
    z.onDown[1].invoke();
    EXPECT_EQ(hud.aimed.get(), &at(scene, zone + "/Inner")) << zone;
  }
}

TEST_F(Instances, TheDataCheckReportsAPathIntoTheSceneAtEachInstanceAndNotInTheTemplateAlone) {
  files.add("scenes/index.yaml", "scenes:\n  - {name: a, file: scenes/a.yaml}\n  - {name: b, file: scenes/b.yaml}\n");
  files.add("templates/hud_zone.yaml", kHudZone);
  files.add("scenes/a.yaml", std::string("objects:\n") + kHud + "  - instance: templates/hud_zone.yaml\n");
  // This Hud has neither a Sample nor a Bar, so five of the zone's paths fail. targets[0] asks for
  // nothing but the object /Hud, which exists, and so gives no error.
  files.add("scenes/b.yaml", "objects:\n  - name: Hud\n  - instance: templates/hud_zone.yaml\n    name: Z\n");
  std::vector<std::string> got;
  for (const auto& e : scene::checkData(world, files)) got.push_back(e.format());
  // Scene a has the full Hud and adds nothing to the list. For b, an error begins with the line of
  // the instance entry, where the objects are lacking, and ends with the template line that holds
  // the path, such as 5 for target and 9 for both onDown bindings.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "scenes/b.yaml:3: /Z: Sample.target: expected a path to an existing object, found \"/Hud/Bar\" "
                     "(no Bar under /Hud), in templates/hud_zone.yaml:5",
                     "scenes/b.yaml:3: /Z: Sample.peer: expected /Hud to have a Sample, found none, in "
                     "templates/hud_zone.yaml:6",
                     "scenes/b.yaml:3: /Z: Sample.onClick.target: expected /Hud to have a Sample for Sample.aim, "
                     "found none, in templates/hud_zone.yaml:8",
                     "scenes/b.yaml:3: /Z: Sample.onDown[0].arg: expected a path to an existing object, found "
                     "\"/Hud/Bar\" (no Bar under /Hud), in templates/hud_zone.yaml:9",
                     "scenes/b.yaml:3: /Z: Sample.onDown[1].target: expected /Hud to have a Sample for Sample.aim, "
                     "found none, in templates/hud_zone.yaml:9",
                 }));
  // Alone, the template builds with its paths into a scene left empty and its own paths set.
  auto alone = loader.load("templates/hud_zone.yaml", "alone", errors);
  // Loaded as if it were a scene, the template has to build although there is no Hud, because a
  // path to another root can be judged only once the template is placed.
  ASSERT_TRUE(alone) << scene::formatErrors(errors);
  Sample& z = component<Sample>(*alone, "/HudZone");
  EXPECT_FALSE(z.target.get());
  ASSERT_EQ(z.targets.size(), 3u);
  EXPECT_FALSE(z.targets[0].get());
  EXPECT_EQ(z.targets[1].get(), &at(*alone, "/HudZone/Inner"));
  EXPECT_EQ(z.targets[2].get(), &at(*alone, "/HudZone/Inner"));
  ASSERT_EQ(z.onDown.size(), 2u);
  // This target starts at the template's root and is set, although the argument of the same
  // binding leads into a scene. The two halves are resolved independently.
  EXPECT_EQ(z.onDown[0].target.get(), &at(*alone, "/HudZone"));
  // An empty argument may take two forms, and both pass: the variant holds some other alternative,
  // for which get_if gives null, or it holds a Ref to nothing.
  const auto* arg = std::get_if<Ref<SceneObject>>(&z.onDown[0].argument);
  EXPECT_TRUE(!arg || !arg->get()) << "the argument into a scene is left empty";
}

// A template chosen by a load parameter, as a level's layout names its own guard.
TEST_F(Instances, ATemplateNamedThroughAParameterIsTheOneTheSceneIsLoadedWithAndEveryOneThatFitsWhenChecking) {
  // The two templates differ only in count, so its value tells which one was copied.
  files.add("templates/guard1.yaml", "objects:\n  - name: Guard\n    components: [{Sample: {count: 1}}]\n");
  files.add("templates/guard2.yaml", "objects:\n  - name: Guard\n    components: [{Sample: {count: 2}}]\n");
  const std::string text = "objects:\n  - name: Post\n    children:\n      - instance: templates/guard{n}.yaml\n"
                           "        set: {\"#Sample.label\": posted}\n";
  files.add("scenes/test.yaml", text);
  errors.clear();
  auto scene = loader.load("scenes/test.yaml", "test", errors, {{"n", "2"}});
  ASSERT_TRUE(scene) << scene::formatErrors(errors);
  EXPECT_EQ(component<Sample>(*scene, "/Post/Guard").count, 2);
  EXPECT_EQ(component<Sample>(*scene, "/Post/Guard").label, "posted");
  // A single child shows that guard1 was not laid beside guard2.
  EXPECT_EQ(scene->findByPath("/Post")->transform().childCount(), 1);

  auto plan = loader.prepare("scenes/test.yaml", errors);
  ASSERT_TRUE(plan) << scene::formatErrors(errors);
  EXPECT_EQ(plan->objectCount(), 3u) << "Post and one guard from each template";
  // Adding a path again replaces its text. The count is now a word, and the check must find it
  // although no value of n points to this file.
  files.add("templates/guard2.yaml", "objects:\n  - name: Guard\n    components: [{Sample: {count: two}}]\n");
  EXPECT_FALSE(loader.check("scenes/test.yaml", errors));
  EXPECT_NE(scene::formatErrors(errors).find("templates/guard2.yaml:3: /Guard: Sample.count: expected int"),
            std::string::npos)
      << scene::formatErrors(errors);
}

TEST_F(Instances, ATemplatePathWithAParameterThatCannotBeFilledIsRefusedAtItsLine) {
  struct Case {
    std::string instance;
    scene::Parameters params;
    // When true, check runs and params is not used; otherwise load runs with params.
    bool checking;
    std::string error;
  };
  // No guard file exists in this test. The first case shows that a value for m does not help {n},
  // and the second that n = 3 turns the path into guard3.yaml before the file is looked for. A
  // placeholder in a folder name, as in templates/{n}/guard.yaml, is refused even when a value is
  // given.
  const Case cases[] = {
      {"templates/guard{n}.yaml", {{"m", "1"}}, false,
       "scenes/test.yaml:2: instance: expected a value for the include parameter {n}, found none"},
      {"templates/guard{n}.yaml", {{"n", "3"}}, false,
       "scenes/test.yaml:2: instance: expected an existing file data/templates/guard3.yaml"},
      {"templates/guard{n}.yaml", {}, true, "scenes/test.yaml:2: instance: expected files that fit \"templates/guard{n}.yaml\""},
      {"templates/{n}/guard.yaml", {{"n", "1"}}, false,
       "scenes/test.yaml:2: instance: expected at most one {parameter} in the file name of the path"},
      {"templates/zone.yaml#objects", {}, false, "scenes/test.yaml:2: instance: expected a template path without #list"},
  };
  for (const Case& c : cases) {
    files.add("scenes/test.yaml", "objects:\n  - instance: " + c.instance + "\n");
    // The list is shared by the rounds of the loop, so an older error could otherwise satisfy a
    // later case.
    errors.clear();
    const bool loaded = c.checking ? loader.check("scenes/test.yaml", errors)
                                   : loader.load("scenes/test.yaml", "test", errors, c.params) != nullptr;
    EXPECT_FALSE(loaded) << c.instance;
    EXPECT_NE(scene::formatErrors(errors).find(c.error), std::string::npos)
        << c.instance << "\n  want: " << c.error << "\n  got:  " << scene::formatErrors(errors);
  }
}

// Everything an instance entry can get wrong. Line numbers count from the scene's first line.
struct InstanceError {
  // Also becomes the test's name once other characters than letters and digits are replaced, so
  // two rows must still differ after that.
  const char* what;
  std::string entry;  // lines under "  - instance: templates/zone.yaml" (line 2), at four spaces
  // Files to add before the load, as pairs of path and text.
  std::vector<std::pair<std::string, std::string>> extra;
  // The beginnings of the formatted errors, in the order they are reported. Their number must
  // match exactly.
  std::vector<std::string> expected;
  // Stands last and has a default, so rows about zone.yaml can leave it out.
  std::string instance = "templates/zone.yaml";
};

const std::vector<InstanceError>& instanceErrors() {
  static const std::vector<InstanceError> table = {
      {"unknown child", "    set: {\"Nope#Sample.count\": 1}\n", {},
       {"scenes/test.yaml:3: /Zone: Nope#Sample.count: expected a path to an existing object, found \"Nope\" (no Nope "
        "under /Zone)"}},
      {"child path leaving the instance", "    set: {\"../Zone#Sample.count\": 1}\n", {},
       {"scenes/test.yaml:3: /Zone: ../Zone#Sample.count: expected a path to a child inside the instance"}},
      {"unknown type", "    set: {\"#Smaple.count\": 1}\n", {},
       {"scenes/test.yaml:3: /Zone: Smaple.count: expected a registered component type, found \"Smaple\""}},
      {"type the object does not have", "    set: {\"#Marker.id\": 1}\n", {},
       {"scenes/test.yaml:3: /Zone: Marker.id: expected /Zone to have a Marker, found Sample"}},
      {"unknown field", "    set:\n      \"Bar#Marker.idd\": 1\n", {},
       {"scenes/test.yaml:4: /Zone/Bar: Marker.idd: expected a field of Marker ( id enabled ), found \"idd\""}},
      {"bad value type", "    set:\n      \"#Sample.count\": many\n", {},
       {"scenes/test.yaml:4: /Zone: Sample.count: expected int, found \"many\""}},
      {"dangling reference", "    set:\n      \"#Sample.target\": ../Nobody\n", {},
       {"scenes/test.yaml:4: /Zone: Sample.target: expected a path to an existing object, found \"../Nobody\""}},
      {"key without a type", "    set: {count: 1}\n", {},
       {"scenes/test.yaml:3: /Zone: set: expected a key Child/Path#Type.field"}},
      {"bad transform", "    transform: {position: [1, 2]}\n", {},
       {"scenes/test.yaml:3: /Zone: transform.position: expected three numbers"}},
      {"unknown entry key", "    colour: red\n", {},
       {"scenes/test.yaml:3: colour: expected one of instance name tag transform active set add, found \"colour\""}},
      {"empty tag", "    tag: \"\"\n", {}, {"scenes/test.yaml:3: /Zone: tag: expected a tag, found"}},
      {"bad name", "    name: A/B\n", {},
       {"scenes/test.yaml:3: name: expected a name without '/' or '#', found \"A/B\""}},
      {"addition to an unknown child", "    add: {Nope: {children: [{name: X}]}}\n", {},
       {"scenes/test.yaml:3: /Zone: add.Nope: expected a path to an existing object"}},
      {"unknown addition", "    add: {Bar: {tag: x}}\n", {},
       {"scenes/test.yaml:3: /Zone/Bar: add.tag: expected components or children, found \"tag\""}},
      {"problem inside an addition", "    add: {components: [{Marker: {id: x}}]}\n", {},
       {"scenes/test.yaml:3: /Zone: Marker.id: expected int, found \"x\""}},
      {"missing template file", "", {},
       {"scenes/test.yaml:2: instance: expected an existing file data/templates/none.yaml, found none"},
       "templates/none.yaml"},
      {"file outside templates", "", {{"layouts/zone.yaml", kZone}},
       {"scenes/test.yaml:2: instance: expected a template under data/templates/, found \"layouts/zone.yaml\""},
       "layouts/zone.yaml"},
      {"template with two roots", "", {{"templates/two.yaml", "objects:\n  - name: A\n  - name: B\n"}},
       {"templates/two.yaml: objects: expected one root object in a template file, found 2"},
       "templates/two.yaml"},
      {"problem in the template, reported once with its own line", "  - instance: templates/bad.yaml\n",
       {{"templates/bad.yaml", "objects:\n  - name: Bad\n    components: [Nope]\n"}},
       {"templates/bad.yaml:3: /Bad: components: expected a registered component type, found \"Nope\""},
       "templates/bad.yaml"},
      {"instance cycle", "",
       {{"templates/a.yaml", "objects:\n  - name: A\n    children:\n      - instance: templates/b.yaml\n"},
        {"templates/b.yaml", "objects:\n  - name: B\n    children:\n      - instance: templates/a.yaml\n"}},
       {"templates/b.yaml:4: /B: instance: expected templates and includes without a cycle, found scenes/test.yaml -> "
        "templates/a.yaml -> templates/b.yaml -> templates/a.yaml"},
       "templates/a.yaml"},
      {"template path into the scene that the scene does not have", "",
       {{"templates/hud.yaml", "objects:\n  - name: H\n    components: [{Sample: {target: /Hud/Bar}}]\n"}},
       {"scenes/test.yaml:2: /H: Sample.target: expected a path to an existing object, found \"/Hud/Bar\" (no Hud "
        "under the scene root), in templates/hud.yaml:3"},
       "templates/hud.yaml"},
      {"template path into the scene, from a template placed in a template", "",
       {{"templates/hud.yaml", "objects:\n  - name: H\n    components: [{Sample: {target: /Hud/Bar}}]\n"},
        {"templates/pair.yaml", "objects:\n  - name: P\n    children:\n      - instance: templates/hud.yaml\n"}},
       {"scenes/test.yaml:2: /P/H: Sample.target: expected a path to an existing object, found \"/Hud/Bar\" (no Hud "
        "under the scene root), in templates/hud.yaml:3"},
       "templates/pair.yaml"},
      {"include and instance cycle", "",
       {{"templates/a.yaml", "objects:\n  - name: A\n    children:\n      - include: layouts/l.yaml\n"},
        {"layouts/l.yaml", "objects:\n  - instance: templates/a.yaml\n"}},
       {"layouts/l.yaml:2: /A: instance: expected templates and includes without a cycle, found scenes/test.yaml -> "
        "templates/a.yaml -> layouts/l.yaml -> templates/a.yaml"},
       "templates/a.yaml"},
  };
  return table;
}

// Inherits zone.yaml and the loader from Instances. The parameter is an index into the table and
// not the row itself, so the naming function can look up the same row.
class InstanceErrors : public Instances, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(InstanceErrors, AreReportedWithTheLineThatCausedThemAndNothingIsBuilt) {
  const InstanceError& c = instanceErrors()[GetParam()];
  for (const auto& [path, text] : c.extra) files.add(path, text);
  EXPECT_FALSE(load("objects:\n  - instance: " + c.instance + "\n" + c.entry)) << c.what;
  // A different count ends the test here, because the loop below uses the position in errors as an
  // index into expected.
  ASSERT_EQ(errors.size(), c.expected.size()) << c.what << "\n" << scene::formatErrors(errors);
  // Comparing just the beginning lets a row leave out the end of a message, as the empty tag row
  // does after "found".
  for (std::size_t i = 0; i < errors.size(); ++i)
    EXPECT_TRUE(errors[i].format().starts_with(c.expected[i])) << c.what << "\n  got:  " << errors[i].format()
                                                                << "\n  want: " << c.expected[i];
}

// Range leaves out its end value, so the indices run from 0 to size() - 1 and a new row is picked
// up without a change here.
INSTANTIATE_TEST_SUITE_P(Table, InstanceErrors, ::testing::Range<std::size_t>(0, instanceErrors().size()),
                         [](const auto& info) {
                           std::string name = instanceErrors()[info.param].what;
                           // Test names may not contain spaces or punctuation, so "child path
                           // leaving the instance" becomes child_path_leaving_the_instance. The
                           // cast is needed because isalnum is undefined for negative values other
                           // than EOF, which a plain char can have.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace mf::test
