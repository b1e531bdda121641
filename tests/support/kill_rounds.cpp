/*
 * Runs each round as fork, optional wait for a first report, seeded random delay, SIGKILL and
 * reaping, then drains the pipe and hands the last number to the caller's check.
 */
#include "kill_rounds.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace mf::test {

void killAtRandomMoments(int rounds, std::uint32_t seed, int maxDelayUs, const std::function<void(int ackFd)>& child,
                         const std::function<void(const KilledRound&)>& afterKill) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, maxDelayUs);
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      child(fds[1]);
      std::_Exit(99);  // a child must not return into the test
    }
    // While the parent held its own copy of the write end, the draining loop below could never see
    // end of file and would hang.
    close(fds[1]);
    KilledRound killed{round, -1};
    int value;
    if (round % 2 == 1 && read(fds[0], &value, sizeof value) == sizeof value) killed.lastAck = value;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child that returned from its work exits with 99 and fails here, since such a round tested
    // no kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself, status " << status;
    while (read(fds[0], &value, sizeof value) == sizeof value) killed.lastAck = value;
    close(fds[0]);
    afterKill(killed);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace mf::test
