// The whole game killed at random moments and started again on the same user directory, as a player
// whose machine keeps losing power would: each start goes from the main menu to the mission that the
// store says comes next, and plays on to the end. After every kill the store must pass its integrity
// check, and nothing the player earned may be gone: the unlocked missions, the cash (or what it was
// spent on) and the items owned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "raw_store.h"
#include "run_program.h"
#include "temp_dir.h"

namespace mf::test {
namespace {

constexpr int kLevels = 40;
constexpr int kBoughtBefore = 24;  // the whole game buys the third shop item before this mission
constexpr int kItem = 2;
const std::string kScripts = MF_E2E_DIR;

// What a player has earned, as the store holds it.
struct Progress {
  int unlocked = 0;
  int cash = 0;
  std::map<int, int> prices;  // each shop item's price as stored; 0 once it is owned
};

int storedInt(const std::string& store, const std::string& key, int otherwise) {
  auto v = rawValue(store, key);
  return v ? std::stoi(*v) : otherwise;
}

Progress readProgress(const std::string& store) {
  Progress p;
  p.unlocked = storedInt(store, "unlockedlevels", 0);
  p.cash = storedInt(store, "Cash", 0);
  for (int n = 0;; ++n) {
    auto v = rawValue(store, "costgun" + std::to_string(n));
    if (!v) break;
    p.prices[n] = std::stoi(*v);
  }
  return p;
}

// From the main menu to mission `next`, then every mission after it as the whole game plays them.
std::string continueScript(int next, bool bought) {
  std::ostringstream s;
  auto select = [&](int level) {
    s << "click /Canvas/LevelPanel/LvlGrid/Grid/Level" << level << "\n"
      << "click /Canvas/LevelPanel/LvlGrid/StartMission\nuntil scene gameplay_KT 120\nframes 2\n";
  };
  auto mission = [&](int level) {
    s << "expect pref selectedlevel " << level << "\nplay " << kScripts << "/mission_level"
      << (level == 7 ? "7" : (level < 10 ? "0" : "") + std::to_string(level)) << ".txt\n";
  };
  s << "expect scene mainmenu_KT\nframes 2\n";
  // The shop shows its first item whenever it opens, so an item bought before is chosen again.
  const char* shop = bought                   ? "/campaign/shop_choose_blaze.txt"
                     : next == kBoughtBefore ? "/campaign/shop_blaze.txt"
                                             : "/campaign/level_selection.txt";
  s << "play " << kScripts << shop << "\n";
  select(next);
  mission(next);
  for (int level = next + 1; level <= kLevels; ++level) {
    if (level == kBoughtBefore && !bought) {
      s << "click /Canvas/SuccessPanel/Home\nuntil scene mainmenu_KT 120\nframes 2\nplay " << kScripts
        << "/campaign/shop_blaze.txt\n";
      select(level);
    } else {
      s << "play " << kScripts << "/campaign/next_mission.txt\n";
    }
    mission(level);
  }
  s << "expect pref unlockedlevels " << kLevels << "\n";
  return s.str();
}

pid_t startGame(const TempDir& dir, const std::string& script, const std::string& output) {
  return startProgram({MF_GAME, "--headless", "--user-dir", dir.str(), "--scene", "mainmenu_KT", "--script", script},
                      output);
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CampaignKills, ProgressNeverGoesBackAndTheStoreStaysSoundThroughKillsAtRandomMoments) {
  constexpr int kKills = 24;
  TempDir dir;
  const std::string script = (dir.path() / "continue.txt").string();
  const std::string output = (dir.path() / "game.out").string();
  std::mt19937 random(20261224);
  // Most kills land in a mission, some while the menu or a scene is still loading.
  std::uniform_int_distribution<int> delayMs(50, 2500);
  Progress before;
  int kills = 0, finished = 0;
  for (int round = 0; kills < kKills || finished == 0; ++round) {
    ASSERT_LT(round, 200) << "the game makes no headway between kills";
    const bool bought = before.prices.contains(kItem) && before.prices[kItem] == 0;
    const int next = std::max(1, before.unlocked);
    ASSERT_TRUE(bought || next <= kBoughtBefore) << "mission " << next << " is open but the item was never bought";
    std::ofstream(script) << continueScript(next, bought);
    const pid_t pid = startGame(dir, script, output);
    ASSERT_GT(pid, 0);
    // Once enough kills have been made, the last start plays on to the end.
    const bool kill = kills < kKills;
    int status = 0;
    if (kill) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
      while (std::chrono::steady_clock::now() < until && waitpid(pid, &status, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ++kills;
      }
    } else {
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    const bool killed = WIFSIGNALED(status);
    if (!killed) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "round " << round << ", from mission " << next << ":\n" << fileText(output);
      ++finished;
    }
    SCOPED_TRACE("round " + std::to_string(round) + (killed ? ", killed" : ", played to the end"));
    ASSERT_EQ(integrityCheck(dir.store()), "ok");
    const Progress now = readProgress(dir.store());
    EXPECT_GE(now.unlocked, before.unlocked) << "a mission that was open is locked again";
    int spent = 0;
    for (auto [item, price] : before.prices) {
      ASSERT_TRUE(now.prices.contains(item)) << "item " << item << "'s price is gone";
      EXPECT_FALSE(price == 0 && now.prices.at(item) != 0) << "item " << item << " was owned and is not any more";
      if (price > 0 && now.prices.at(item) == 0) spent += price;
    }
    for (auto [item, price] : now.prices)
      if (!before.prices.contains(item) && price == 0 && item != 0)
        ADD_FAILURE() << "item " << item << " was bought before its price was ever stored";
    EXPECT_GE(now.cash + spent, before.cash) << "cash went missing (" << spent << " spent on items)";
    before = now;
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << fileText(output);
      return;
    }
  }
  EXPECT_GE(kills, kKills);
  EXPECT_EQ(before.unlocked, kLevels);
  EXPECT_EQ(before.prices[kItem], 0) << "the item bought on the way is owned at the end";
}

}  // namespace
}  // namespace mf::test
