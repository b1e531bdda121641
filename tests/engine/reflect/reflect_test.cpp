/*
 * Reaches a component's fields and methods by name, with values given as text or as loosely typed
 * arguments. A sample component is described once, and the tests then set, read and call it
 * through that description. The fixture's small scene, a Canvas with Panel and Holder below it,
 * gives the reference paths something to resolve. The sample's methods do nothing but append to
 * `calls`, so a test can see which calls arrived and with what converted arguments.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/text.h"

namespace mf::test {

enum class Mode { Day, Night, Snow };

}  // namespace mf::test

// The labels are paired with the enumerators by position, so both lists must keep the same order.
// Text may give the label or the number: "2" reads back as "Snow".
MF_ENUM(mf::test::Mode, "Day", "Night", "Snow");

namespace mf::test {
namespace {

class Fields : public Behaviour {
  MF_COMPONENT(Fields, Behaviour)
public:
  bool flag = false;
  int number = 0;
  float ratio = 0;
  std::string text;
  char letter = 'a';
  Mode mode = Mode::Day;
  Vec2 size;
  Vec3 offset;
  Quat turn;
  Color tint;
  Ref<SceneObject> panel;
  Ref<Fields> sibling;
  List<float> speeds;
  List<Ref<SceneObject>> bodies;

  // Left out of the description below, so it does not show up among the listed fields.
  std::vector<std::string> calls;
  void reset() { calls.push_back("reset"); }
  void setLevel(int n) { calls.push_back("level " + std::to_string(n)); }
  void scale(float f, std::string why) { calls.push_back("scale " + reflect::formatFloat(f) + " " + why); }
  void ApplyDamage(float amount) { calls.push_back("damage " + reflect::formatFloat(amount)); }
  // An empty reference is recorded as "none", which tells a call with no object apart from a call
  // that never happened.
  void point(Ref<SceneObject> at) { calls.push_back("point " + (at ? at->path() : std::string("none"))); }
};

// The strings here are the names that callers use, and the order of the fields is the order in
// which allFields() lists them. A field added or moved here must be added or moved in the listing
// test too.
MF_DESCRIBE(Fields) {
  t.field("flag", &Fields::flag)
      .field("number", &Fields::number)
      .field("ratio", &Fields::ratio)
      .field("text", &Fields::text)
      .field("letter", &Fields::letter)
      .field("mode", &Fields::mode)
      .field("size", &Fields::size)
      .field("offset", &Fields::offset)
      .field("turn", &Fields::turn)
      .field("tint", &Fields::tint)
      .field("panel", &Fields::panel)
      .field("sibling", &Fields::sibling)
      .field("speeds", &Fields::speeds)
      .field("bodies", &Fields::bodies);
  t.method("reset", &Fields::reset)
      .method("setLevel", &Fields::setLevel)
      .method("scale", &Fields::scale)
      .method("ApplyDamage", &Fields::ApplyDamage)
      .method("point", &Fields::point);
}

class Reflect : public ::testing::Test {
protected:
  // Everything below is a reference into this world and is made from the members above it, so the
  // declaration order is also the building order.
  World world;
  Scene& scene = world.scene();
  SceneObject& canvas = scene.createObject("Canvas");
  SceneObject& panel = scene.createObject("Panel", &canvas);
  SceneObject& holder = scene.createObject("Holder", &canvas);
  // Relative paths in the tests start from this component's object, Holder.
  Fields& fields = holder.addComponent<Fields>();
  // Gives "/Canvas/Panel#Fields" a component to find.
  Fields& other = panel.addComponent<Fields>();
};

TEST_F(Reflect, FieldsAreListedInDeclaredOrderAndFoundThroughBases) {
  std::vector<std::string> names;
  for (const FieldInfo* f : Fields::staticType().allFields()) names.push_back(f->name);
  EXPECT_EQ(names, (std::vector<std::string>{"flag", "number", "ratio", "text", "letter", "mode", "size", "offset",
                                             "turn", "tint", "panel", "sibling", "speeds", "bodies"}));
  // Compares addresses: looking a type up by name must give the very same type object, not an
  // equal one.
  EXPECT_EQ(reflect::findType("Fields"), &Fields::staticType());
  EXPECT_TRUE(Fields::staticType().isA(Behaviour::staticType()));
}

TEST_F(Reflect, EveryFieldTypeRoundTripsThroughText) {
  struct Case {
    const char* field;
    const char* in;
    const char* out;
  };
  // The output is one fixed form, whatever the input looked like. In "#FF000080" the last pair is
  // alpha, 0x80 = 128, and 128 / 255 gives 0.5019608; a colour with three numbers gets alpha 1.
  // "../Panel" climbs from Holder to Canvas and comes back as an absolute path, and "~" in a list
  // is an empty reference.
  const Case cases[] = {
      {"flag", "true", "true"},
      {"number", "-42", "-42"},
      {"ratio", "0.1", "0.1"},
      {"text", "MISSION 7", "MISSION 7"},
      {"letter", "x", "x"},
      {"mode", "Night", "Night"},
      {"mode", "2", "Snow"},
      {"size", "1280 720", "1280 720"},
      {"offset", "1, -2.5, 3", "1 -2.5 3"},
      {"turn", "0 0 0 1", "0 0 0 1"},
      {"tint", "#FF000080", "1 0 0 0.5019608"},
      {"tint", "0.5 0.25 1", "0.5 0.25 1 1"},
      {"panel", "/Canvas/Panel", "/Canvas/Panel"},
      {"panel", "../Panel", "/Canvas/Panel"},
      {"panel", "", ""},
      {"sibling", "/Canvas/Panel#Fields", "/Canvas/Panel#Fields"},
      {"speeds", "[1, 2.5, 3]", "[1, 2.5, 3]"},
      {"speeds", "[]", "[]"},
      {"bodies", "[/Canvas, ~, ./..]", "[/Canvas, , /Canvas]"},
  };
  for (const Case& c : cases) {
    std::string error, out;
    ASSERT_TRUE(reflect::setField(fields, c.field, c.in, error)) << c.field << " <- " << c.in << ": " << error;
    ASSERT_TRUE(reflect::getField(fields, c.field, out, error));
    EXPECT_EQ(out, c.out) << c.field << " <- " << c.in;
  }
  // The cases share one component and run in order, so `panel` holds what its last case, the empty
  // text, left there.
  EXPECT_EQ(fields.panel.get(), nullptr);
  EXPECT_EQ(fields.sibling.get(), &other);
}

TEST_F(Reflect, BadTextIsRefusedWithAReasonAndLeavesTheFieldAlone) {
  fields.number = 5;
  struct Case {
    const char* field;
    const char* in;
    const char* reason;
  };
  // Some pairs differ only in what is wrong: "/Canvas#Fields" names a real object that lacks the
  // component, while "#Nope" is not a component type at all. 99999999999 consists of digits only
  // but does not fit an int, so it is refused rather than cut short.
  const Case cases[] = {
      {"number", "five", "expected int"},
      {"number", "99999999999", "expected int"},
      {"ratio", "nan", "expected float"},
      {"flag", "yes", "expected bool"},
      {"letter", "xy", "expected char"},
      {"mode", "Dusk", "expected one of Day Night Snow"},
      {"offset", "1 2", "expected vector3"},
      {"tint", "#GG0000", "expected colour"},
      {"panel", "/Canvas/Nowhere", "existing object"},
      {"panel", "/Canvas/Panel#Fields", "expected an object path"},
      {"sibling", "/Canvas#Fields", "to have a Fields"},
      {"sibling", "/Canvas/Panel#Nope", "component type"},
      {"speeds", "1, 2", "in [a, b, ...]"},
      {"speeds", "[1, x]", "expected float"},
      {"nosuch", "1", "has no field nosuch"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a reason left over from the case before cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(reflect::setField(fields, c.field, c.in, error)) << c.field << " <- " << c.in;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.field << ": " << error;
  }
  // Two of the cases tried to overwrite this field, and neither may leave a trace.
  EXPECT_EQ(fields.number, 5);
}

TEST_F(Reflect, MethodsAreCalledByNameWithConvertedArguments) {
  std::string error;
  Value none[] = {Value{}};
  EXPECT_TRUE(reflect::callMethod(fields, "reset", {}, error));
  // The text "7" is converted to the int that the method takes; below, the integer 2 likewise
  // becomes a float.
  Value level[] = {Value{std::string("7")}};
  EXPECT_TRUE(reflect::callMethod(fields, "setLevel", level, error)) << error;
  Value two[] = {Value{2}, Value{std::string("boost")}};
  EXPECT_TRUE(reflect::callMethod(fields, "scale", two, error)) << error;
  EXPECT_EQ(fields.calls, (std::vector<std::string>{"reset", "level 7", "scale 2 boost"}));

  // Too few arguments are refused with a message, not filled up with defaults.
  EXPECT_FALSE(reflect::callMethod(fields, "setLevel", {}, error));
  EXPECT_NE(error.find("expects 1 argument"), std::string::npos);
  Value bad[] = {Value{std::string("seven")}};
  EXPECT_FALSE(reflect::callMethod(fields, "setLevel", bad, error));
  EXPECT_NE(error.find("expected int"), std::string::npos);
  EXPECT_FALSE(reflect::callMethod(fields, "fly", {}, error));
  (void)none;
}

TEST_F(Reflect, AnObjectArgumentIsARefOrAPathFromTheComponentsObject) {
  std::string error;
  fields.calls.clear();
  Value ref[] = {Value{Ref<SceneObject>(panel)}};
  EXPECT_TRUE(reflect::callMethod(fields, "point", ref, error)) << error;
  Value path[] = {Value{std::string("../Panel")}};
  EXPECT_TRUE(reflect::callMethod(fields, "point", path, error)) << error;
  // An empty reference is a valid argument and reaches the method, whereas the path to a missing
  // object further down is refused.
  Value none[] = {Value{Ref<SceneObject>()}};
  EXPECT_TRUE(reflect::callMethod(fields, "point", none, error)) << error;
  EXPECT_EQ(fields.calls, (std::vector<std::string>{"point /Canvas/Panel", "point /Canvas/Panel", "point none"}));
  EXPECT_EQ(valueToText(ref[0]), "/Canvas/Panel");

  Value gone[] = {Value{std::string("../Nobody")}};
  EXPECT_FALSE(reflect::callMethod(fields, "point", gone, error));
  EXPECT_NE(error.find("expected a path to an existing object, found \"../Nobody\""), std::string::npos) << error;
  Value number[] = {Value{3}};
  EXPECT_FALSE(reflect::callMethod(fields, "point", number, error));
  EXPECT_NE(error.find("expected an object reference"), std::string::npos) << error;
  // Still the three calls from above: a refused argument means the method never ran.
  EXPECT_EQ(fields.calls.size(), 3u);
}

TEST_F(Reflect, SendMessageReachesEveryBehaviourThatHasTheMethod) {
  // A second component of the same type on the same object; the returned count is the number of
  // behaviours reached, here 2.
  Fields& second = holder.addComponent<Fields>();
  EXPECT_EQ(holder.sendMessage("ApplyDamage", 25.0f), 2);
  EXPECT_EQ(fields.calls, (std::vector<std::string>{"damage 25"}));
  EXPECT_EQ(second.calls, (std::vector<std::string>{"damage 25"}));
  // A message that nobody handles is no error, just a count of 0.
  EXPECT_EQ(holder.sendMessage("NoSuchMessage"), 0);
  holder.setActive(false);
  EXPECT_EQ(holder.sendMessage("ApplyDamage", 1.0f), 0) << "inactive objects get no messages";
}

}  // namespace
}  // namespace mf::test
