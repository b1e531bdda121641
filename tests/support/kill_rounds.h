#pragma once
// Kills a writing process at random moments, again and again, to see what a crash leaves behind.
#include <cstdint>
#include <functional>

namespace mf::test {

struct KilledRound {
  int round = 0;
  int lastAck = -1;  // the last number the child reported before it died; -1 when none
};

// Runs `rounds` rounds. Each forks a child that runs `child(ackFd)` (it never returns, and reports
// each step it completed by writing an int to ackFd), waits a random time of up to `maxDelayUs`
// and kills it with SIGKILL, then calls `afterKill` to look at what the child left. Even rounds
// count the delay from the fork, so some kills land while the child starts up; odd rounds from
// its first report, so the rest land among its steps. Stops at the first fatal test failure.
void killAtRandomMoments(int rounds, std::uint32_t seed, int maxDelayUs, const std::function<void(int ackFd)>& child,
                         const std::function<void(const KilledRound&)>& afterKill);

}  // namespace mf::test
