/*
 * Feeds faulty scene files to the loader and checks the errors that come back. A static table
 * pairs scene text, plus any included files, with the start of each expected error. One
 * parameterized test loads a row through the fixture, compares the errors by count, order and
 * prefix, and checks that the live scene kept its object count. Two further tests cover object
 * nesting with generated text and several problems in one load. The fixture stores the text as
 * scenes/test.yaml, so expected line numbers count from 1 within that text.
 */
#include <gtest/gtest.h>

#include "loader_fixture.h"

namespace mf::test {
namespace {

// Objects nested `depth` levels deep through children lists.
std::string nestedObjects(int depth) {
  // The indent grows by four per level: two to reach the item's own keys and two for the list
  // under children. Depth 1 gives "- name: N0" at two spaces, "children:" at four and "- name:
  // Leaf" at six, so the text holds depth + 1 objects in a single chain.
  std::string text = "objects:\n";
  std::string indent = "  ";
  for (int i = 0; i < depth; ++i) {
    text += indent + "- name: N" + std::to_string(i) + "\n" + indent + "  children:\n";
    indent += "    ";
  }
  return text + indent + "- name: Leaf\n";
}

// Rows are filled by position, so the order of these members matters. `what` appears in failure
// messages and also becomes the test's name, so it must differ from the other rows in more than
// punctuation.
struct ErrorCase {
  const char* what;
  std::string scene;                                        // scenes/test.yaml
  std::vector<std::pair<std::string, std::string>> extra;  // other files
  std::vector<std::string> expected;                       // each error's start, in order
};

// The fixture's scene has /Root with a Sample, /Other with a Marker, and the case's text below them.
std::string scene(const std::string& rootFields, const std::string& more = "") {
  return "objects:\n"
         "  - name: Root\n"
         "    components:\n"
         "      - Sample:\n" +
         rootFields +
         "  - name: Other\n"
         "    components: [Marker]\n" +
         more;
}

// The table is built on the first call and then kept, so the parameter range, the test names and
// the test bodies index the same rows, and references to a row stay valid.
const std::vector<ErrorCase>& cases() {
  static const std::vector<ErrorCase> table = {
      {"unknown component type", "objects:\n  - name: A\n    components: [Smaple]\n", {},
       {"scenes/test.yaml:3: /A: components: expected a registered component type, found \"Smaple\""}},
      {"abstract component type", "objects:\n  - name: A\n    components: [Behaviour]\n", {},
       {"scenes/test.yaml:3: /A: components: expected a concrete component type, found the abstract Behaviour"}},
      {"unknown field", scene("          cuont: 3\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.cuont: expected a field of Sample ( flag count"}},
      {"wrong type", scene("          count: many\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.count: expected int, found \"many\""}},
      {"wrong type in a list element", scene("          counts: [1, 2, x]\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.counts[2]: expected int, found \"x\""}},
      {"a map where a number belongs", scene("          speed: {a: 1}\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.speed: expected float, found a map"}},
      {"bad enum value", scene("          mood: Furious\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.mood: expected one of Calm Angry Sleepy, found \"Furious\""}},
      {"vector with too few numbers", scene("          offset: [1, 2]\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.offset: expected vector3 (x y z), found \"1 2\""}},
      {"dangling reference", scene("          target: /Nobody\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.target: expected a path to an existing object, found \"/Nobody\""}},
      {"dangling relative reference in a list", scene("          targets: [/Other, ./Missing]\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.targets[1]: expected a path to an existing object, found \"./Missing\""}},
      {"reference climbing above the roots", scene("          target: ../..\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.target: expected a path to an existing object, found \"../..\", which climbs"}},
      {"component reference to an object without it", scene("          peer: /Other#Sample\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.peer: expected /Other to have a Sample, found none"}},
      {"component reference of the wrong type", scene("          peer: /Other#Marker\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.peer: expected reference to Sample, found a Marker"}},
      {"object reference written as a component", scene("          target: /Other#Marker\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.target: expected an object path, found a component reference"}},
      {"duplicate sibling name used in a path",
       scene("          target: /Box/Lid\n", "  - name: Box\n    children: [{name: Lid}]\n  - name: Box\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.target: expected one object named Box under the scene root, found 2"}},
      {"binding to an unknown method", scene("          onClick: {target: /Other, method: Marker.bmup}\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.onClick.method: expected a method that Marker registers, found \"bmup\""}},
      {"binding to a target without the component", scene("          onClick: {target: /Other, method: Sample.ping}\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.onClick.target: expected /Other to have a Sample for Sample.ping, found none"}},
      {"binding missing its argument", scene("          onClick: {target: /Root, method: Sample.add}\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.onClick.method: expected an argument for Sample.add, found none"}},
      {"binding with a wrong argument", scene("          onDown: [{target: /Root, method: Sample.add, arg: lots}]\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.onDown[0].method: expected an argument of type int, found \"lots\""}},
      {"binding to a method of two arguments", scene("          onClick: {target: /Root, method: Sample.twoArgs, arg: 1}\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.onClick.method: expected a method with at most one argument"}},
      {"binding with an object argument that does not resolve",
       scene("          onClick: {target: /Root, method: Sample.aim, arg: ../Nobody}\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.onClick.arg: expected a path to an existing object, found \"../Nobody\""}},
      {"binding with a component as an object argument",
       scene("          onDown: [{target: /Root, method: Sample.aim, arg: /Other#Marker}]\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.onDown[0].arg: expected an object path as the argument, found \"/Other#Marker\""}},
      {"binding with an unknown key", scene("          onClick: {target: /Root, method: Sample.ping, when: now}\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.onClick.when: expected one of target method arg, found \"when\""}},
      {"binding to a dangling target", scene("          onClick: {target: /Gone, method: Sample.ping}\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.onClick.target: expected a path to an existing object, found \"/Gone\""}},
      {"missing asset", scene("          model: models/barrel.yaml\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.model: expected an existing model under data/models/, found \"models/barrel.yaml\""}},
      {"asset outside its folder", scene("          icon: ../secret.png\n"), {},
       {"scenes/test.yaml:5: /Root: Sample.icon: expected a sprite path under data/sprites/"}},
      {"include cycle",
       "objects:\n  - include: layouts/a.yaml\n",
       {{"layouts/a.yaml", "objects:\n  - name: A\n    children:\n      - include: layouts/b.yaml\n"},
        {"layouts/b.yaml", "objects:\n  - include: layouts/a.yaml\n"}},
       {"layouts/b.yaml:2: /A: include: expected includes without a cycle, found scenes/test.yaml -> layouts/a.yaml -> "
        "layouts/b.yaml -> layouts/a.yaml"}},
      {"missing include", "objects:\n  - include: layouts/none.yaml\n", {},
       {"scenes/test.yaml:2: include: expected an existing file data/layouts/none.yaml, found none"}},
      {"include escaping data/", "objects:\n  - include: ../../etc/passwd.yaml\n", {},
       {"scenes/test.yaml:2: include: expected a .yaml path under data/ with plain parts"}},
      {"bad YAML", "objects:\n  - name: [A\n", {}, {"scenes/test.yaml:3: expected valid YAML, found: "}},
      {"duplicate key", "objects:\n  - name: A\n    name: B\n", {},
       {"scenes/test.yaml:3: expected each key once in a map, found \"name\" twice"}},
      {"duplicate key in a map of many keys",
       [] {
         std::string text = "objects:\n  - name: A\n";
         for (int k = 1; k <= 20; ++k) text += "    k" + std::to_string(k) + ": 1\n";
         return text + "    k5: 2\n";
       }(),
       {},
       {"scenes/test.yaml:23: expected each key once in a map, found \"k5\" twice"}},
      {"text that is not UTF-8", "objects:\n  - name: A\n  - name: B\xff\xfe\n", {},
       {"scenes/test.yaml:3: expected UTF-8 text, found a byte that is not"}},
      {"anchors and aliases", "objects:\n  - &a {name: A}\n  - *a\n", {},
       {"scenes/test.yaml:2: expected plain values, found an anchor"}},
      {"deep YAML nesting", "objects:\n  - name: A\n    x: " + std::string(200, '[') + std::string(200, ']') + "\n", {},
       {"scenes/test.yaml:3: expected at most 160 levels of nesting, found more"}},
      {"object without a name", "objects:\n  - tag: Enemy\n", {},
       {"scenes/test.yaml:2: name: expected an object name, found none"}},
      {"name with a slash", "objects:\n  - name: A/B\n", {},
       {"scenes/test.yaml:2: /A/B: name: expected a name without '/' or '#', found \"A/B\""}},
      {"unknown object key", "objects:\n  - name: A\n    colour: red\n", {},
       {"scenes/test.yaml:3: /A: colour: expected one of name tag layer active static transform components children"}},
      {"layer out of range", "objects:\n  - name: A\n    layer: 40\n", {},
       {"scenes/test.yaml:3: /A: layer: expected a layer number from 0 to 31, found \"40\""}},
      {"not a scene file", "- just\n- a list\n", {},
       {"scenes/test.yaml:1: expected a map with an objects: list, found [just, a list]"}},
  };
  return table;
}

// LoaderTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base. The parameter is an index
// into cases(), not the row itself.
class LoadErrors : public LoaderTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LoadErrors, AreReportedWithFileLineObjectAndFieldAndNothingIsBuilt) {
  const ErrorCase& c = cases()[GetParam()];
  // Included files must be in the source before load() runs, since the loader reads them from
  // there. GoogleTest builds a new fixture for each row, so they do not carry over to the next
  // one.
  for (const auto& [path, text] : c.extra) files.add(path, text);
  // load() hands back a scene without making it current, so this count can change only if the
  // failed load created or removed objects in the live scene.
  const std::size_t objectsBefore = world.scene().objectCount();
  EXPECT_FALSE(load(c.scene)) << c.what;
  // This has to be an ASSERT: the loop below uses an index into errors to read c.expected, and a
  // longer error list would run past its end. The message prints the errors received, so a wrong
  // count can be understood without a debugger.
  ASSERT_EQ(errors.size(), c.expected.size()) << c.what << "\n" << scene::formatErrors(errors);
  // Comparing prefixes lets a row stop before text it does not want to fix, such as the YAML
  // parser's own wording after "found: " or the rest of Sample's field names after "flag count".
  // Order counts, because error i is compared with expectation i.
  for (std::size_t i = 0; i < errors.size(); ++i)
    EXPECT_TRUE(errors[i].format().starts_with(c.expected[i])) << c.what << "\n  got:  " << errors[i].format()
                                                                << "\n  want: " << c.expected[i];
  EXPECT_EQ(world.scene().objectCount(), objectsBefore);
}

// The range excludes its end, so it covers indices 0 to size() - 1, and a row added to the table
// becomes a test with no change here.
INSTANTIATE_TEST_SUITE_P(Table, LoadErrors, ::testing::Range<std::size_t>(0, cases().size()),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and requires them to be unique. "include escaping data/"
                           // becomes "include_escaping_data_".
                           std::string name = cases()[info.param].what;
                           // The loop takes a reference so that it edits the name in place. The
                           // cast matters because isalnum() is undefined for negative char values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The names count from 0, so N63 is the 64th object in the chain and the last one allowed; its
// children field carries the error. The levels below it add no errors of their own. Counting lists
// and maps, 70 objects and the leaf make 143 levels of YAML, which stays under the limit of 160
// that the table tests, so the object limit is the one reached.
TEST_F(LoaderTest, DeepObjectNestingStopsAtTheLimitWithThePathOfTheDeepestObject) {
  EXPECT_FALSE(load(nestedObjects(70)));
  ASSERT_EQ(errors.size(), 1u) << scene::formatErrors(errors);
  EXPECT_EQ(errors[0].field, "children");
  // Only the end of the path is compared, since the full one spells out 64 names.
  EXPECT_TRUE(errors[0].objectPath.ends_with("/N63")) << errors[0].objectPath;
  EXPECT_NE(errors[0].message.find("nested at most 64 deep"), std::string::npos);
}

// One bad value must not hide the next: /A has a wrong layer and a wrong count, and both are
// expected. The include sits between /A and /B, so the error from its file is expected between
// theirs.
TEST_F(LoaderTest, EveryProblemInAFileIsReportedInOrderNotOnlyTheFirst) {
  files.add("layouts/part.yaml", "objects:\n  - name: Part\n    components: [{Marker: {id: x}}]\n");
  EXPECT_FALSE(load(R"(objects:
  - name: A
    layer: high
    components:
      - Sample: {count: 1.5, target: /Nowhere}
  - include: layouts/part.yaml
  - name: B
    active: maybe
)"));
  std::vector<std::string> got;
  for (const auto& e : errors) got.push_back(e.format());
  EXPECT_EQ(got, (std::vector<std::string>{
                     "scenes/test.yaml:3: /A: layer: expected a layer number from 0 to 31, found \"high\"",
                     "scenes/test.yaml:5: /A: Sample.count: expected int, found \"1.5\"",
                     "layouts/part.yaml:3: /Part: Marker.id: expected int, found \"x\"",
                     "scenes/test.yaml:8: /B: active: expected true or false, found \"maybe\"",
                     "scenes/test.yaml:5: /A: Sample.target: expected a path to an existing object, found \"/Nowhere\" "
                     "(no Nowhere under the scene root)",
                 }));
}

}  // namespace
}  // namespace mf::test
