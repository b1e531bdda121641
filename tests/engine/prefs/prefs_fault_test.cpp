// A disk that fills up, fails or stays locked under the store: nothing that was not saved may look
// saved, and the store goes on once the disk is healthy again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "raw_store.h"
#include "store_faults.h"
#include "temp_dir.h"

namespace mf::test {
namespace {

struct FaultCase {
  const char* name;
  StoreFault fault;
  const char* reason;  // what SQLite says, and so what the player reads
};
const FaultCase kFaults[] = {
    {"DiskFull", StoreFault::DiskFull, "database or disk is full"},
    {"IoError", StoreFault::IoError, "disk I/O error"},
    {"Busy", StoreFault::Busy, "database is locked"},  // a transaction cannot even begin
};

class PrefsFaults : public ::testing::Test {
protected:
  StoreFaults faults;  // first: it outlives every connection
  log::Capture logs;
  TempDir dir;
  std::unique_ptr<Prefs> prefs = std::make_unique<Prefs>(dir.str());
};

TEST_F(PrefsFaults, AChangeThatIsNotOnDiskLeavesTheCopyAsItWasAndSaysWhy) {
  struct Op {
    const char* name;
    std::function<bool()> run;  // true when the store reports the change as saved
  };
  const Op ops[] = {
      {"setInt", [&] { return prefs->setInt("Cash", 0); }},
      {"setFloat", [&] { return prefs->setFloat("music", 0.25f); }},
      {"setInt of a new key", [&] { return prefs->setInt("costgun1", 0); }},
      {"addInt", [&] { return prefs->addInt("Cash", 100) == 1600; }},
      {"transaction", [&] {
         return prefs->transaction([&] {
           prefs->addInt("Cash", -1500);
           prefs->setInt("costgun1", 0);
           prefs->transaction([&] { prefs->setInt("Gun", 1); });
         });
       }},
  };
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(prefs->setInt("Cash", 1500));
    ASSERT_TRUE(prefs->setFloat("music", 0.5f));
    logs.clear();
    faults.inject(c.fault);
    for (const Op& op : ops) {
      EXPECT_FALSE(op.run()) << op.name;
      EXPECT_EQ(prefs->getInt("Cash"), 1500) << op.name;
      EXPECT_EQ(prefs->getFloat("music", 1.0f), 0.5f) << op.name;
      EXPECT_FALSE(prefs->hasKey("costgun1")) << op.name;
      EXPECT_FALSE(prefs->hasKey("Gun")) << op.name;
      EXPECT_EQ(prefs->lastFailure(), c.reason) << op.name;
    }
    EXPECT_GT(faults.refused(), 0);
    EXPECT_TRUE(logs.contains(std::string("Progress could not be saved: ") + c.reason));

    faults.heal();
    EXPECT_EQ(rawValue(dir.store(), "Cash"), "1500");
    EXPECT_EQ(rawValue(dir.store(), "costgun1"), std::nullopt);
    // The disk is back: the same store saves again, and the next run finds it.
    EXPECT_TRUE(prefs->transaction([&] { prefs->setInt("Gun", 2); }));
    EXPECT_EQ(prefs->lastFailure(), "");
    prefs = std::make_unique<Prefs>(dir.str());
    EXPECT_EQ(prefs->getInt("Gun"), 2);
    EXPECT_EQ(prefs->getInt("Cash"), 1500);
    EXPECT_EQ(integrityCheck(dir.store()), "ok");
    prefs->clear();
  }
}

TEST_F(PrefsFaults, ADiskThatFillsUpAtAnyWriteOfACommitKeepsTheOldValues) {
  auto priceAll = [&](int base) {
    return prefs->transaction([&] {
      for (int n = 0; n < 300; ++n) prefs->setInt("costgun" + std::to_string(n), base + n);
    });
  };
  ASSERT_TRUE(priceAll(1000));
  // The disk fills up after each possible number of the commit's writes, until there are enough.
  int failedAt = 0;
  for (int okWrites = 0;; ++okWrites) {
    SCOPED_TRACE(okWrites);
    ASSERT_LT(okWrites, 100);
    faults.inject(StoreFault::DiskFull, okWrites);
    const bool saved = priceAll(5000);
    faults.heal();
    Prefs again(dir.str());
    if (saved) {
      EXPECT_EQ(again.getInt("costgun299"), 5299);
      break;
    }
    ++failedAt;
    EXPECT_EQ(prefs->getInt("costgun299"), 1299);
    for (int n = 0; n < 300; ++n) ASSERT_EQ(again.getInt("costgun" + std::to_string(n)), 1000 + n) << n;
  }
  EXPECT_GT(failedAt, 2) << "the commit spans several writes";
}

}  // namespace
}  // namespace mf::test
