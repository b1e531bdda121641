// The preference store: a durable write (committed and synced before it returns) and a read from
// the in-memory copy. The argument is the number of keys in the store; the game keeps about 40.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

// A store in a fresh directory beside the system's temporary files, filled with `keys` keys.
class BenchStore {
public:
  explicit BenchStore(int keys) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mf-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    prefs_ = std::make_unique<mf::Prefs>(dir_.string());
    prefs_->transaction([&] {
      for (int i = 0; i < keys; ++i) prefs_->setInt("costgun" + std::to_string(i), i * 100);
    });
    prefs_->setInt("Cash", 0);
  }
  ~BenchStore() {
    prefs_.reset();
    std::filesystem::remove_all(dir_);
  }
  mf::Prefs& prefs() { return *prefs_; }

private:
  std::filesystem::path dir_;
  std::unique_ptr<mf::Prefs> prefs_;
};

void BM_PrefsDurableWrite(benchmark::State& state) {
  BenchStore store(static_cast<int>(state.range(0)));
  std::vector<double> us;
  int cash = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = store.prefs().setInt("Cash", ++cash);
    auto t1 = std::chrono::steady_clock::now();
    if (!ok) state.SkipWithError("write failed");
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
}
BENCHMARK(BM_PrefsDurableWrite)->Arg(40)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The shop's purchase: cash and a price saved together in one transaction.
void BM_PrefsPurchaseTransaction(benchmark::State& state) {
  BenchStore store(static_cast<int>(state.range(0)));
  mf::Prefs& p = store.prefs();
  for (auto _ : state) {
    bool ok = p.transaction([&] {
      p.addInt("Cash", -1);
      p.setInt("costgun3", 0);
    });
    if (!ok) state.SkipWithError("transaction failed");
  }
}
BENCHMARK(BM_PrefsPurchaseTransaction)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
  BenchStore store(static_cast<int>(state.range(0)));
  const mf::Prefs& p = store.prefs();
  for (auto _ : state) benchmark::DoNotOptimize(p.getInt("Cash"));
}
BENCHMARK(BM_PrefsRead)->Arg(40)->Arg(1000);

}  // namespace
