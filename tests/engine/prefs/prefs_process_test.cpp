// Other processes on the same store: one killed at random moments, two writing at once. (The
// game's own win is killed the same way in tests/gameplay/win_save_test.cpp.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "kill_rounds.h"
#include "raw_store.h"
#include "temp_dir.h"

namespace mf::test {
namespace {

// Writes an increasing counter forever, reporting each value on `ack` once its write has returned.
[[noreturn]] void counterWriter(const std::string& dir, int ack) {
  log::setEcho(false);
  Prefs prefs(dir);
  if (!prefs.persistent()) std::_Exit(3);
  for (int i = prefs.getInt("counter") + 1;; ++i) {
    if (!prefs.setInt("counter", i)) std::_Exit(4);
    if (write(ack, &i, sizeof i) != sizeof i) std::_Exit(5);
  }
}

TEST(PrefsCrash, KilledWritersNeverLoseAnAcknowledgedValueNorDamageTheFile) {
  constexpr int kKills = 200;
  TempDir dir;
  int stored = 0;
  int acknowledgedRounds = 0;
  killAtRandomMoments(
      kKills, 20261222, 3000, [&](int ack) { counterWriter(dir.str(), ack); },
      [&](const KilledRound& k) {
        ASSERT_EQ(integrityCheck(dir.store()), "ok") << "round " << k.round;
        auto raw = rawValue(dir.store(), "counter");
        int now = raw ? std::stoi(*raw) : 0;
        ASSERT_GE(now, stored) << "round " << k.round << ": a value stored in an earlier round went missing";
        if (k.lastAck >= 0) {
          ++acknowledgedRounds;
          ASSERT_GE(now, k.lastAck) << "round " << k.round << ": acknowledged " << k.lastAck << ", stored " << now;
          // At most the one write that was cut off between its commit and its report.
          ASSERT_LE(now, k.lastAck + 1) << "round " << k.round;
        }
        stored = now;
      });
  EXPECT_GE(acknowledgedRounds, kKills / 2);
  EXPECT_GT(stored, kKills);
  log::Capture logs;
  Prefs after(dir.str());
  EXPECT_EQ(after.getInt("counter"), stored);
  EXPECT_TRUE(logs.lines().empty()) << "no kill may leave a file that has to be moved aside";
}

// Each writer owns some keys, shares one, and saves pairs in transactions; all must succeed.
[[noreturn]] void busyWriter(const std::string& dir, int id, int go) {
  log::setEcho(false);
  char c;
  if (read(go, &c, 1) != 0) std::_Exit(6);  // wait until the parent closes the pipe: both start together
  Prefs prefs(dir);
  if (!prefs.persistent()) std::_Exit(3);
  const std::string own = "writer" + std::to_string(id);
  for (int i = 0; i < 150; ++i) {
    bool ok = prefs.setInt(own, i) && prefs.setInt("shared", id * 1000 + i) &&
              prefs.transaction([&] {
                prefs.setInt(own + ".a", i);
                prefs.setFloat(own + ".b", static_cast<float>(i) / 2);
              });
    if (!ok) std::_Exit(4);
  }
  std::_Exit(0);
}

TEST(PrefsSharing, TwoProcessesWritingAtOnceBothSucceed) {
  TempDir dir;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  pid_t children[2];
  for (int id = 0; id < 2; ++id) {
    children[id] = fork();
    ASSERT_GE(children[id], 0);
    if (children[id] == 0) {
      close(go[1]);
      busyWriter(dir.str(), id + 1, go[0]);
    }
  }
  close(go[0]);
  close(go[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  EXPECT_EQ(integrityCheck(dir.store()), "ok");
  log::Capture logs;
  Prefs after(dir.str());
  for (int id = 1; id <= 2; ++id) {
    const std::string own = "writer" + std::to_string(id);
    EXPECT_EQ(after.getInt(own), 149);
    EXPECT_EQ(after.getInt(own + ".a"), 149);
    EXPECT_EQ(after.getFloat(own + ".b", 0), 74.5f);
  }
  int shared = after.getInt("shared");
  EXPECT_TRUE(shared == 1149 || shared == 2149) << shared;
}

}  // namespace
}  // namespace mf::test
