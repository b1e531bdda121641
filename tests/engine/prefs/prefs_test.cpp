/*
 * Runs a store of integer and float preferences against a real SQLite file in a temporary
 * directory. Most tests write through one store, then look again through a store reopened on the
 * same directory or through raw SQL on a separate connection, so a value that lived only in memory
 * would be found out. The fixture captures the log as well, because several tests demand silence
 * or an exact number of lines. The last two tests need no file: they cover a store built without a
 * directory and the one installed for the whole process.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "raw_store.h"
#include "temp_dir.h"

namespace mf::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A store in a fresh directory, reopened on demand as the next run of the game would.
class PrefsFile : public ::testing::Test {
protected:
  // Order matters here: the capture must exist before the store opens, or messages from loading
  // would be missed, and the directory must outlive the store that has a file open in it.
  log::Capture logs;
  TempDir dir;
  std::unique_ptr<Prefs> prefs = std::make_unique<Prefs>(dir.str());

  // The reset closes the old store first; assigning alone would build the new one while the old
  // still had the file open. References to the earlier store dangle after this call.
  Prefs& reopen() {
    prefs.reset();
    prefs = std::make_unique<Prefs>(dir.str());
    return *prefs;
  }
};

TEST_F(PrefsFile, OpensAPersistentStoreNamedInTheUserDirectory) {
  EXPECT_TRUE(prefs->persistent());
  EXPECT_EQ(prefs->path(), dir.store());
  EXPECT_TRUE(std::filesystem::exists(dir.store()));
  // The streamed front() runs only when the expectation fails, so it is not reached on an empty
  // list.
  EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

TEST_F(PrefsFile, GameKeysReadTheCallersDefaultWhileAbsent) {
  for (const char* key : {"selectedlevel", "unlockedlevels", "Cash", "Gun", "firsttime", "costgun0", "costgun12",
                          "quality_check", "GDPRConsentAd"}) {
    EXPECT_FALSE(prefs->hasKey(key)) << key;
    EXPECT_EQ(prefs->getInt(key), 0) << key;
    // A different default on the second read shows that the first one did not store its 0 under
    // the key.
    EXPECT_EQ(prefs->getInt(key, -7), -7) << key;
  }
  for (const char* key : {"music", "sound"}) {
    EXPECT_FALSE(prefs->hasKey(key)) << key;
    EXPECT_EQ(prefs->getFloat(key, 1.0f), 1.0f) << key;
  }
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(PrefsFile, EveryValueSurvivesReopeningExactlyAndKeepsItsType) {
  struct IntCase {
    const char* key;
    int value;
  };
  struct FloatCase {
    const char* key;
    float value;
  };
  // Zero, a negative number and both ends of the int range.
  const IntCase ints[] = {{"selectedlevel", 40}, {"unlockedlevels", 1}, {"Cash", -250}, {"Gun", 0},
                          {"costgun12", kMax},   {"costgun3", kMin},    {"firsttime", 1}};
  // 0.0f must come back as a float although it is a whole number, 0.1f has no exact binary form,
  // and the last two lie near the small and large ends of the normal float range.
  const FloatCase floats[] = {{"music", 0.0f}, {"sound", 0.1f}, {"gain", -3.5e-38f}, {"far", 3.4e38f}};
  for (const auto& c : ints) EXPECT_TRUE(prefs->setInt(c.key, c.value)) << c.key;
  for (const auto& c : floats) EXPECT_TRUE(prefs->setFloat(c.key, c.value)) << c.key;

  Prefs& again = reopen();
  for (const auto& c : ints) {
    EXPECT_TRUE(again.hasKey(c.key)) << c.key;
    EXPECT_EQ(again.typeOf(c.key), Prefs::Type::Int) << c.key;
    // The default 99 is none of the stored values, so a lost key cannot pass for a stored 0.
    EXPECT_EQ(again.getInt(c.key, 99), c.value) << c.key;
  }
  for (const auto& c : floats) {
    EXPECT_EQ(again.typeOf(c.key), Prefs::Type::Float) << c.key;
    EXPECT_EQ(again.getFloat(c.key, 99.0f), c.value) << c.key;  // bit-exact, not merely close
  }
  EXPECT_EQ(again.entries().size(), std::size(ints) + std::size(floats));
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(PrefsFile, AWriteIsInTheFileBeforeTheCallReturns) {
  ASSERT_TRUE(prefs->setInt("Cash", 1200));
  // A second connection sees it while the store is still open: nothing waits for a later flush.
  EXPECT_EQ(rawValue(dir.store(), "Cash"), "1200");
  // The first write created the row; this one has to change an existing row just as promptly.
  ASSERT_TRUE(prefs->setInt("Cash", 1300));
  EXPECT_EQ(rawValue(dir.store(), "Cash"), "1300");
  EXPECT_EQ(prefs->getInt("Cash"), 1300);
}

TEST_F(PrefsFile, KeysAreCaseSensitiveAndArePlainDataToSql) {
  // The explicit length keeps the zero byte in the key, where a string built from the bare literal
  // would stop at "costgun". The check for "costgun" below would then find it.
  const std::string keys[] = {"Cash", "cash", "CASH", "x'); DROP TABLE prefs; --", "", std::string("costgun\0" "7", 8), "gün"};
  int n = 0;
  for (const auto& k : keys) ASSERT_TRUE(prefs->setInt(k, ++n)) << k;
  Prefs& again = reopen();
  n = 0;
  // Each key got its own number, so if two of them were folded into one, the earlier would read
  // back the later one's value.
  for (const auto& k : keys) EXPECT_EQ(again.getInt(k, -1), ++n) << k;
  EXPECT_FALSE(again.hasKey("costgun"));
  EXPECT_EQ(integrityCheck(dir.store()), "ok");
}

TEST_F(PrefsFile, UsingAKeyAsTheOtherTypeIsLoggedOnceAndChangesNothing) {
  ASSERT_TRUE(prefs->setFloat("music", 0.5f));
  ASSERT_TRUE(prefs->setInt("Cash", 10));

  EXPECT_EQ(prefs->getInt("music", 3), 3);
  EXPECT_EQ(prefs->getInt("music", 3), 3);
  EXPECT_EQ(prefs->getFloat("Cash", 2.0f), 2.0f);
  EXPECT_FALSE(prefs->setInt("music", 1));
  EXPECT_FALSE(prefs->setFloat("Cash", 1.0f));
  // A refused add returns 0, neither the stored value nor a sum.
  EXPECT_EQ(prefs->addInt("music", 5), 0);

  int musicLines = 0;
  for (const auto& l : logs.lines()) musicLines += l.find("\"music\"") != std::string::npos;
  EXPECT_EQ(musicLines, 3) << "one for the reads, one for the write, one for the add";
  EXPECT_TRUE(logs.contains("\"music\" holds a float but was read as an integer"));

  Prefs& again = reopen();
  EXPECT_EQ(again.getFloat("music", 0.0f), 0.5f);
  EXPECT_EQ(again.getInt("Cash"), 10);
}

TEST_F(PrefsFile, NanIsRefusedRatherThanStoredAsNothing) {
  ASSERT_TRUE(prefs->setFloat("sound", 0.25f));
  // SQLite turns a bound NaN into NULL, so accepting it would wipe out the 0.25 stored just
  // before.
  EXPECT_FALSE(prefs->setFloat("sound", std::nanf("")));
  EXPECT_EQ(reopen().getFloat("sound", 1.0f), 0.25f);
}

TEST_F(PrefsFile, CountersSaturateAtTheThirtyTwoBitLimits) {
  struct Case {
    std::optional<int> start;
    int delta;
    int expected;
  };
  // A sum outside the range stops at the nearer limit: kMax - 1 plus 5 gives kMax. The last case
  // joins both extremes, yet 2147483647 - 2147483648 is -1, which fits and must not be clamped.
  const Case cases[] = {
      {std::nullopt, 100, 100}, {std::nullopt, -5, -5}, {1000, -400, 600},     {kMax - 1, 5, kMax},
      {kMax, kMax, kMax},       {kMin + 1, -5, kMin},   {kMin, kMin, kMin},     {kMax, kMin, -1},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string key = "counter" + std::to_string(n++);
    // Without a start the key stays absent, and the add counts from 0.
    if (c.start) prefs->setInt(key, *c.start);
    EXPECT_EQ(prefs->addInt(key, c.delta), c.expected) << key;
  }
  Prefs& again = reopen();
  n = 0;
  for (const Case& c : cases) EXPECT_EQ(again.getInt("counter" + std::to_string(n++)), c.expected);
}

TEST_F(PrefsFile, APurchaseIsSavedAsOneTransaction) {
  prefs->setInt("Cash", 1000);
  prefs->setInt("costgun3", 400);
  bool saved = prefs->transaction([&] {
    // The price is read before the next line sets it to 0, so 1000 - 400 leaves 600; the other way
    // round the purchase would be free.
    prefs->addInt("Cash", -prefs->getInt("costgun3"));
    prefs->setInt("costgun3", 0);
    prefs->transaction([&] { prefs->setInt("Gun", 3); });  // joins the outer one
  });
  EXPECT_TRUE(saved);
  Prefs& again = reopen();
  EXPECT_EQ(again.getInt("Cash"), 600);
  EXPECT_EQ(again.getInt("costgun3", -1), 0);
  EXPECT_EQ(again.getInt("Gun"), 3);
}

TEST_F(PrefsFile, ATransactionThatThrowsLeavesTheFileAndTheCopyAsBefore) {
  prefs->setInt("Cash", 1000);
  prefs->setInt("costgun3", 400);
  EXPECT_THROW(prefs->transaction([&] {
    prefs->addInt("Cash", -400);
    // A second write to the same key: undoing must go back to the 1000 from before the
    // transaction, not to the 600 left by the add.
    prefs->setInt("Cash", 5);
    prefs->setInt("newkey", 1);
    throw std::runtime_error("the shop's button lost its reference");
  }),
               std::runtime_error);
  EXPECT_EQ(prefs->getInt("Cash"), 1000);
  EXPECT_FALSE(prefs->hasKey("newkey"));
  // The store is usable afterwards, and the file never saw the half purchase.
  EXPECT_TRUE(prefs->setInt("costgun3", 300));
  Prefs& again = reopen();
  EXPECT_EQ(again.getInt("Cash"), 1000);
  EXPECT_EQ(again.getInt("costgun3"), 300);
  EXPECT_FALSE(again.hasKey("newkey"));
}

TEST_F(PrefsFile, RowsThatAreNotOurTypesAreIgnoredAndReplacedByTheNextWrite) {
  prefs.reset();
  // The first store has already created the table. 4294967296 is 2 to the power 32, which would
  // turn into 0 if it were cut to 32 bits; the sound Cash row shows that bad neighbours do not
  // stop the load.
  ASSERT_EQ(rawExec(dir.store(), "INSERT INTO prefs VALUES('name', 'text'), ('big', 4294967296), ('none', NULL),"
                                 " ('Cash', 7)"),
            "");
  Prefs& again = reopen();
  EXPECT_FALSE(again.hasKey("name"));
  EXPECT_FALSE(again.hasKey("big"));
  EXPECT_FALSE(again.hasKey("none"));
  EXPECT_EQ(again.getInt("Cash"), 7);
  EXPECT_TRUE(logs.contains("ignoring \"big\""));
  // The key reads as absent, but the file was given a row for it, so this write must succeed over
  // that row.
  EXPECT_TRUE(again.setInt("big", 3));
  EXPECT_EQ(reopen().getInt("big"), 3);
}

TEST_F(PrefsFile, BackupKeepsACopyUnderANewNameEachTimeAndClearEmptiesTheStore) {
  prefs->setInt("Cash", 77);
  prefs->setFloat("music", 0.5f);
  std::string first = prefs->backup();
  std::string second = prefs->backup();
  ASSERT_NE(first, "");
  ASSERT_NE(second, "");
  EXPECT_NE(first, second);
  EXPECT_EQ(std::filesystem::path(first).parent_path(), dir.path());

  EXPECT_TRUE(prefs->clear());
  EXPECT_FALSE(prefs->hasKey("Cash"));
  EXPECT_TRUE(reopen().entries().empty());
  // Both copies were made before the clear and must still hold the old values, so they cannot
  // share a file with the store.
  EXPECT_EQ(rawValue(first, "Cash"), "77");
  EXPECT_EQ(rawValue(second, "music"), "0.5");
}

TEST(PrefsMemory, WorksLikeTheFileButKeepsNothing) {
  Prefs prefs;
  EXPECT_FALSE(prefs.persistent());
  EXPECT_EQ(prefs.path(), "");
  EXPECT_TRUE(prefs.setInt("Cash", 5));
  EXPECT_EQ(prefs.addInt("Cash", kMax), kMax);
  EXPECT_TRUE(prefs.setFloat("music", 0.5f));
  EXPECT_EQ(prefs.getFloat("music", 1.0f), 0.5f);
  EXPECT_THROW(prefs.transaction([&] {
    prefs.setInt("Cash", 1);
    throw std::runtime_error("x");
  }),
               std::runtime_error);
  // The add above had clamped 5 + kMax to kMax, and the throw restores that value even with no
  // file behind the store.
  EXPECT_EQ(prefs.getInt("Cash"), kMax);
  log::Capture logs;
  EXPECT_EQ(prefs.backup(), "");
}

TEST(PrefsCurrent, IsTheInstalledStoreUntilThatStoreGoes) {
  Prefs outer;
  Prefs::install(outer);
  EXPECT_EQ(&Prefs::current(), &outer);
  {
    Prefs inner;
    Prefs::install(inner);
    EXPECT_EQ(&Prefs::current(), &inner);
  }
  // Destroying the installed store leaves none installed; it does not bring back `outer`, though
  // that is still alive. The death check runs in a child process, so the test goes on and can
  // install `outer` again.
  EXPECT_DEATH(Prefs::current(), "no preference store installed");
  Prefs::install(outer);
  Prefs::uninstall();
  EXPECT_DEATH(Prefs::current(), "no preference store installed");
}

}  // namespace
}  // namespace mf::test
