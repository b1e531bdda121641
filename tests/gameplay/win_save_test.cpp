// A win is saved whole or not at all: its unlock, its reward and the coins of the end point, whether
// the disk gives out in the middle of the save or the game is killed at any moment.
#include <unistd.h>

#include <utility>

#include "gameplay_fixture.h"
#include "kill_rounds.h"
#include "store_faults.h"
#include "temp_dir.h"

namespace gameplay_test {
namespace {

using mf::test::StoreFault;

// Written straight into the manager before a win, so the expected cash is known: 1000 for the
// mission plus these 700.
constexpr int kCoins = 700;

class WinOnDisk : public GameplayScene {
protected:
  // Members are built before this body runs, so the disk store exists when it is installed. The
  // destructor puts the in-memory store back while the disk store is still alive.
  WinOnDisk() { mf::Prefs::install(disk); }
  ~WinOnDisk() override { mf::Prefs::install(prefs); }

  mf::test::StoreFaults faults;
  mf::test::TempDir dir;
  mf::Prefs disk{dir.str()};
};

TEST_F(WinOnDisk, AWinIsKeptWholeOrNotAtAllWhereverTheDiskGivesOut) {
  int cutOff = 0;
  // Each round lets one more write through before the disk fails, so the cut moves through the
  // save step by step until a round keeps the whole win. The limit of 50 ends the test if that
  // never happens.
  for (int okWrites = 0;; ++okWrites) {
    SCOPED_TRACE(okWrites);
    ASSERT_LT(okWrites, 50);
    // Every round starts again from level 5 and 40 cash, whatever the last one left behind.
    ASSERT_TRUE(disk.transaction([&] {
      disk.setInt("unlockedlevels", 5);
      disk.setInt("Cash", 40);
    }));
    enter(5);
    startMission();
    manager().coinsearned = kCoins;
    manager().callEndPoint();
    // The panel opens between 10.9 and 11.1 s after the end point. Arming the fault just before
    // that keeps earlier writes from using up the allowed count.
    run(10.9f);
    ASSERT_FALSE(active("/Canvas/SuccessPanel"));
    faults.inject(StoreFault::IoError, okWrites);
    run(0.2f);
    ASSERT_TRUE(active("/Canvas/SuccessPanel"));
    faults.heal();
    // A second store opened on the same directory reads what a new start of the game would find.
    mf::Prefs nextRun(dir.str());
    const std::pair kept{nextRun.getInt("unlockedlevels"), nextRun.getInt("Cash")};
    EXPECT_EQ(kept, std::pair(disk.getInt("unlockedlevels"), disk.getInt("Cash"))) << "the game shows what is kept";
    // A whole win unlocks level 6 and brings the cash to 40 + 1000 + 700 = 1740.
    if (kept == std::pair{6, 1040 + kCoins}) break;
    EXPECT_EQ(kept, (std::pair{5, 40})) << "a win cut off after " << okWrites << " writes";
    ++cutOff;
  }
  // Without at least one cut round, the faults would have missed the save and the test would prove
  // nothing.
  EXPECT_GT(cutOff, 0);
}

// The child wins one level after the other, reporting the unlocked level after each win.
[[noreturn]] void winForever(const std::string& dir, int ack) {
  mf::log::setEcho(false);
  mf::Prefs prefs(dir);
  if (!prefs.persistent()) std::_Exit(3);
  mf::Prefs::install(prefs);
  mf::World world;
  mf::app::installSystems(world, MF_DATA_DIR);
  for (;;) {
    int level = prefs.getInt("unlockedlevels");
    if (level >= levelmanager_KT::kLevelCount) {  // a new campaign, saved in one step too
      prefs.transaction([&] {
        prefs.setInt("unlockedlevels", 1);
        prefs.setInt("Cash", 0);
      });
      level = 1;
    }
    prefs.setInt("selectedlevel", level);
    if (!mf::SceneManager::of(world).loadScene("gameplay_KT")) std::_Exit(4);
    world.frame(kFrame);
    world.frame(kFrame);
    mf::SceneObject* manager = world.scene().findByPath("/GameManager");
    if (!manager) std::_Exit(5);
    manager->getComponent<levelmanager_KT>()->coinsearned = kCoins;
    manager->getComponent<levelmanager_KT>()->callForSuccess();
    manager->getComponent<mygamemanager_KT>()->Success();
    // The level is reported only after Success has returned, so a reported level must already be
    // in the store.
    const int unlocked = prefs.getInt("unlockedlevels");
    if (write(ack, &unlocked, sizeof unlocked) != sizeof unlocked) std::_Exit(6);
  }
}

TEST(WinCrash, AWinKilledAtAnyMomentLeavesTheUnlockAndTheCashInStep) {
  mf::test::TempDir dir;
  {
    mf::Prefs fresh(dir.str());
    fresh.setInt("unlockedlevels", 1);
  }
  int wins = 0;
  mf::test::killAtRandomMoments(
      40, 20261224, 60000, [&](int ack) { winForever(dir.str(), ack); },
      [&](const mf::test::KilledRound& k) {
        mf::log::Capture quiet;
        mf::Prefs after(dir.str());
        const int unlocked = after.getInt("unlockedlevels");
        ASSERT_GE(unlocked, 1) << "round " << k.round;
        // Each win adds one level and 1700 cash, so level 3 goes with 3400. A new campaign fits
        // the same sum, with level 1 and 0.
        ASSERT_EQ(after.getInt("Cash"), (unlocked - 1) * (1000 + kCoins))
            << "round " << k.round << ": level " << unlocked << " is unlocked";
        if (k.lastAck >= 0) {
          ++wins;
          // A kill between the save and its report leaves the store one level ahead, and one after
          // a new campaign has begun leaves it at 1. With 7 reported, 7, 8 and 1 are all valid.
          ASSERT_TRUE(unlocked == k.lastAck || unlocked == k.lastAck + 1 || unlocked == 1)
              << "round " << k.round << ": reported " << k.lastAck << ", kept " << unlocked;
        }
      });
  EXPECT_GT(wins, 10) << "the kills land among the wins";
}

}  // namespace
}  // namespace gameplay_test
