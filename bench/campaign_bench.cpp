// The whole game played headless from an empty user directory (tests/e2e/campaign.txt), as the
// player's process runs it: its wall time, the median and p99 frame time and the slowest mission
// from the runner's --stats, and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "run_program.h"

namespace {

// Stays not ok with zero figures until the child has been waited for.
struct Played {
  bool ok = false;
  double seconds = 0;
  double peakMb = 0;
  std::string output;
};

// Runs the game as a child process in a fresh temporary directory, which is removed before
// returning.
Played playCampaign() {
  Played p;
  std::string dir = (std::filesystem::temp_directory_path() / "mf-campaign-XXXXXX").string();
  // mkdtemp replaces the X's in place, so from here on dir holds the real name.
  if (!mkdtemp(dir.data())) return p;
  const std::string out = dir + "/stats.out";
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = mf::test::startProgram({MF_GAME, "--headless", "--stats", "--user-dir", dir + "/user", "--scene",
                                           "mainmenu_KT", "--script", MF_CAMPAIGN},
                                          out);
  const bool started = pid > 0;
  int status = 0;
  rusage usage{};
  // wait4 also gives this child's own resource usage, which keeps the benchmark's memory out of
  // the peak.
  if (started && wait4(pid, &status, 0, &usage) == pid) {
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // A child killed by a signal counts as failed, like a non-zero exit code.
    p.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    p.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
  }
  // Read after a failed run too, since the benchmark shows it in its error.
  std::ifstream in(out);
  p.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return p;
}

// Returns the pattern's first group as a number, or -1 if the text has no match, so a missing
// figure cannot pass for a measured zero.
double figure(const std::string& text, const char* pattern) {
  std::smatch m;
  return std::regex_search(text, m, std::regex(pattern)) ? std::atof(m[1].str().c_str()) : -1;
}

void BM_WholeCampaign(benchmark::State& state) {
  for (auto _ : state) {
    Played p = playCampaign();
    if (!p.ok) {
      state.SkipWithError(("the whole game did not pass:\n" + p.output).c_str());
      return;
    }
    // The child's time alone; reading its output and removing the directory are left out.
    state.SetIterationTime(p.seconds);
    state.counters["median_ms"] = figure(p.output, R"(median ([0-9.]+) ms)");
    state.counters["p99_ms"] = figure(p.output, R"(p99 ([0-9.]+) ms)");
    state.counters["max_ms"] = figure(p.output, R"(max ([0-9.]+) ms)");
    state.counters["frames"] = figure(p.output, R"(frames ([0-9]+))");
    state.counters["peak_rss_MB"] = p.peakMb;
    std::smatch m;
    // A line ending in "scripts/a.txt 12.5 s" gives the label "slowest: a.txt 12.5 s".
    if (std::regex_search(p.output, m, std::regex(R"(slowest played script: .*/([^/ ]+) ([0-9.]+ s))")))
      state.SetLabel("slowest: " + m[1].str() + " " + m[2].str());
  }
}
// Each iteration is a whole game, so it is played once.
BENCHMARK(BM_WholeCampaign)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
