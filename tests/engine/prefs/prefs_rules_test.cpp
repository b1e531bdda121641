// Keys whose type the program knows: a stored value of the wrong type is mended on load, and writes
// that contradict the rule are refused even on a fresh store.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "raw_store.h"
#include "temp_dir.h"

namespace mf::test {
namespace {

const Prefs::KeyRule* gameLikeRules(std::string_view key) {
  static const Prefs::KeyRule kInteger{Prefs::Type::Int};
  static const Prefs::KeyRule kVolume{Prefs::Type::Float, 0.0f, 1.0f};
  static const Prefs::KeyRule kFloat{Prefs::Type::Float};
  for (const char* k : {"Cash", "Gun", "quality_check", "unlockedlevels"})
    if (key == k) return &kInteger;
  if (key == "music" || key == "sound") return &kVolume;
  if (key == "gain") return &kFloat;
  return nullptr;
}

class PrefsRules : public ::testing::Test {
protected:
  PrefsRules() { Prefs::declareKeys(&gameLikeRules); }
  ~PrefsRules() override { Prefs::declareKeys(nullptr); }

  log::Capture logs;
  TempDir dir;
};

TEST_F(PrefsRules, AStoredValueOfTheWrongTypeIsMendedOnLoadWithOneLine) {
  struct Case {
    const char* key;
    const char* stored;  // SQL literal
    std::optional<Prefs::Type> type;  // nothing: removed, reads as the caller's default
    double value;
  };
  const Case cases[] = {
      {"Cash", "5000.0", Prefs::Type::Int, 5000},       // exact: converted
      {"Gun", "2.5", std::nullopt, 0},                  // no integer is 2.5
      {"quality_check", "'high'", std::nullopt, 0},     // text
      {"unlockedlevels", "4294967296", std::nullopt, 0},  // beyond 32 bits
      {"music", "7", Prefs::Type::Float, 1},            // converted, then kept in 0 to 1
      {"sound", "-0.5", Prefs::Type::Float, 0},         // kept in 0 to 1
      {"gain", "16777217", std::nullopt, 0},            // no float holds it exactly
  };
  {
    Prefs create(dir.str());
  }
  for (const Case& c : cases)
    ASSERT_EQ(rawExec(dir.store(), std::string("INSERT INTO prefs VALUES('") + c.key + "', " + c.stored + ")"), "");
  ASSERT_EQ(rawExec(dir.store(), "INSERT INTO prefs VALUES('name', 'text'), ('free', 2.5)"), "");

  Prefs prefs(dir.str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(prefs.typeOf(c.key), c.type);
    if (c.type == Prefs::Type::Int) EXPECT_EQ(prefs.getInt(c.key), c.value);
    if (c.type == Prefs::Type::Float) EXPECT_EQ(prefs.getFloat(c.key, -1), c.value);
    int lines = 0;
    for (const auto& l : logs.lines()) lines += l.find(std::string("\"") + c.key + "\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
  EXPECT_TRUE(logs.contains("\"Cash\" in " + dir.store() + " held the float 5000, but it is an integer key; it is now 5000"));
  EXPECT_TRUE(logs.contains("\"Gun\" in " + dir.store() + " held the float 2.5, but it is an integer key; removed it"));
  // Keys the program does not know keep what they hold.
  EXPECT_EQ(prefs.getFloat("free", 0), 2.5f);
  EXPECT_TRUE(logs.contains("ignoring \"name\""));

  // The file is mended too: the next run finds the repaired values and has nothing to say.
  EXPECT_EQ(rawValue(dir.store(), "Cash"), "5000");
  EXPECT_EQ(rawValue(dir.store(), "Gun"), std::nullopt);
  EXPECT_EQ(rawValue(dir.store(), "music"), "1.0");
  logs.clear();
  Prefs again(dir.str());
  EXPECT_EQ(again.getInt("Cash"), 5000);
  for (const auto& l : logs.lines()) EXPECT_EQ(l.find("held"), std::string::npos) << l;
}

TEST_F(PrefsRules, WritesThatContradictTheRuleAreRefusedOnAFreshStoreToo) {
  Prefs prefs(dir.str());
  EXPECT_FALSE(prefs.setFloat("Cash", 5000));
  EXPECT_FALSE(prefs.hasKey("Cash"));
  EXPECT_FALSE(prefs.setInt("music", 1));
  EXPECT_FALSE(prefs.setFloat("music", 1.5f));
  EXPECT_FALSE(prefs.setFloat("sound", -0.01f));
  EXPECT_TRUE(prefs.setFloat("sound", 0.0f));
  EXPECT_TRUE(prefs.setFloat("music", 1.0f));
  // And so every later reward still lands.
  EXPECT_EQ(prefs.addInt("Cash", 1000), 1000);
  EXPECT_TRUE(logs.contains("refused to write a float to \"Cash\""));
  EXPECT_TRUE(logs.contains("refused to write 1.5 to \"music\", which is kept in 0 to 1"));
}

}  // namespace
}  // namespace mf::test
