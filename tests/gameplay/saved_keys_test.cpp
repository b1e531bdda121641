// The game's keys and the type each always has.
#include "gameplay/saved_keys.h"

#include <gtest/gtest.h>

namespace gameplay {
namespace {

using Type = mf::Prefs::Type;

TEST(SavedKeys, EveryKeyOfTheGameHasItsTypeAndTheVolumesTheirRange) {
  struct Case {
    const char* key;
    std::optional<Type> type;  // nothing: not a key of the game
  };
  // The last four rows are near misses that must find no rule: the wrong case, a gun price with no
  // number, a number with a leading zero, and a number with a letter after it.
  const Case cases[] = {
      {"selectedlevel", Type::Int}, {"unlockedlevels", Type::Int}, {"Cash", Type::Int},       {"Gun", Type::Int},
      {"firsttime", Type::Int},     {"costgun0", Type::Int},       {"costgun12", Type::Int},  {"quality_check", Type::Int},
      {"GDPRConsentAd", Type::Int}, {"fullscreen", Type::Int},     {"music", Type::Float},    {"sound", Type::Float},
      {"cash", std::nullopt},       {"costgun", std::nullopt},     {"costgun012", std::nullopt}, {"costgun1x", std::nullopt},
  };
  for (const Case& c : cases) {
    const mf::Prefs::KeyRule* rule = savedKeyRule(c.key);
    EXPECT_EQ(rule ? std::optional(rule->type) : std::nullopt, c.type) << c.key;
    // This compares addresses, not contents: the store must hand back the very rule object that
    // savedKeyRule finds, and null for a key that has none.
    EXPECT_EQ(mf::Prefs::ruleOf(c.key), rule) << c.key << ": declared to the store";
  }
  for (const char* volume : {"music", "sound"}) {
    EXPECT_EQ(savedKeyRule(volume)->low, 0.0f);
    EXPECT_EQ(savedKeyRule(volume)->high, 1.0f);
  }
}

}  // namespace
}  // namespace gameplay
