#pragma once
// Runs fn(0..n-1) on up to as many threads as the process may run on cores, and returns when all
// are done: for the independent pieces of a load (files to parse, clips to make).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace mf::scene {

// The cores this process may run on: a process pinned to two cores of a large machine that started
// a thread per core of the machine would have its loads crowd out its own frames.
inline std::size_t usableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

template <typename Fn>
void parallelFor(std::size_t n, Fn fn) {
#ifdef __EMSCRIPTEN__
  // A browser page has no threads here, whatever number of cores it reports.
  const std::size_t threads = 1;
#else
  const std::size_t threads = std::min(n, usableCores());
#endif
  if (threads <= 1) {
    for (std::size_t i = 0; i < n; ++i) fn(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < n;) fn(i);
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace mf::scene
