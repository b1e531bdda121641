// Scene files name the zones, objectives and collectors and their fields as text: each type is
// found by name, with the fields a level author sets in their declared order and the delayed
// steps that invoke calls by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/registry.h"

namespace {

// One expected registration. The lists are compared whole, so an empty one asserts that the type
// registers no fields or no methods; it does not skip the check.
struct Entry {
  const char* type;
  std::vector<std::string> fields;
  std::vector<std::string> methods;
};

// Walks a table of expected types and compares each with what the registry returns, so adding,
// dropping, renaming or reordering a registered member fails here until its row is changed too.
TEST(ZoneTypes, EachIsFoundByNameWithItsFieldsInOrder) {
  // Names must match the registered spelling letter for letter, so fnish and levelCompeleted stay
  // as they are unless the registration changes with them.
  const Entry entries[] = {
      {"blast", {"explosive1", "explosive2", "explosive3", "btn_1", "robots", "jet", "horse"},
       {"btnFunction", "levelCom", "blastend"}},
      {"cage", {"c"}, {"ClosePlayer", "levelCompeleted"}},
      {"remote", {}, {"fnish"}},
      {"failcall", {}, {}},
      {"arrow", {"arrowTarget"}, {"setarowtarget"}},
      {"BreakBoxScript", {"breakedBox"}, {"Break", "ApplyDamage"}},
      {"RampEffectsManager", {"power_particles"}, {}},
      {"newpick", {"healthimg", "coinimg", "coins", "healthbar"}, {"coinseffect", "waitoff"}},
      {"pickups", {"healthimg", "coinimg", "healthbar"}, {"waitoff"}},
      {"CarDetection",
       {"waitbar", "nextpoint", "parkingmesh", "dummyvehicle", "mainvehicle", "dummycam", "truck", "extra_disable"},
       {"nextdest"}},
      {"CarDetection1", {"waitbar", "dummyvehicles"}, {}},
      {"CarDetection2", {"waitbar", "nextpoint", "parkingmesh", "dummyvehicle", "mainvehicle"}, {}},
      {"truckDetection", {"waitbar", "nextpoint", "parkingmesh", "mainvehicle", "dummycam", "ramp1"}, {"nextdest"}},
      {"level1", {"waitbar", "parkingmesh", "mainvehicle", "dummycam", "maincam", "nextpoint", "car", "arrow"}, {"nextdest"}},
      {"level2",
       {"waitbar", "parkingmesh", "mainvehicle", "dummycam", "maincam", "truck", "dummyvehicle", "nextpoint",
        "extra_disable", "car"},
       {"nextdest", "wait"}},
      {"levelplane", {"waitbar", "parkingmesh", "mainvehicle", "dummycam", "nextpoint", "dummyvehicle", "maincam", "car"},
       {"nextdest"}},
      {"truckselected", {"trucks"}, {}},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.type);
    const mf::TypeInfo* type = mf::reflect::findType(e.type);
    // An assertion that ends the test, because the loops below dereference the pointer; rows after
    // a missing type are then not checked.
    ASSERT_NE(type, nullptr);
    std::vector<std::string> fields, methods;
    for (const auto& f : type->fields) fields.push_back(f.name);
    for (const auto& m : type->methods) methods.push_back(m.name);
    // Vector equality covers length and order as well as spelling: for pickups, coinimg before
    // healthimg fails, and so does a fourth field.
    EXPECT_EQ(fields, e.fields);
    EXPECT_EQ(methods, e.methods);
  }
}

}  // namespace
