#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/detail/timer_queue.h"
#include "engine/core/random.h"

namespace mf::detail {
namespace {

// Interleaves pushes (never before "now") and drains at rising times, and checks every drained
// entry against a plain sorted reference: due order, then push order, nothing early, nothing lost.
// Each kind of delays reaches a different part of the queue: coarse ones make many equal due times,
// which is where order is easy to lose; fine ones (a game's 0.001 s steps, random delays) differ
// deep in the bit patterns; nearly equal ones only in the last bits; bursts of hundreds due at once
// are sorted whole when they hold few due times and swept when they hold many.
TEST(TimerQueue, MatchesASortedReferenceUnderRandomPushesAndDrains) {
  struct Kind {
    const char* name;
    std::vector<std::uint64_t> seeds;
    int rounds;
    int maxPushes;
    std::function<double(Random&, int round)> delay;
    std::function<double(Random&)> advance;
  };
  auto fine = [](Random& rng) {
    return rng.range(0, 2) == 0 ? 0.001 * rng.range(0, 97) : static_cast<double>(rng.value()) * 3.0;
  };
  const std::vector<Kind> kinds = {
      {"coarse", {1, 2, 3, 4, 5}, 300, 40, [](Random& rng, int) { return 0.25 * rng.range(0, 12); },
       [](Random& rng) { return 0.25 * rng.range(0, 3); }},
      {"fine", {6, 7, 8}, 300, 40, [&](Random& rng, int) { return fine(rng); },
       [](Random& rng) { return 0.0173 * rng.range(0, 3); }},
      {"nearly equal", {9, 10}, 300, 40, [](Random& rng, int) { return 1e-12 * rng.range(0, 300); },
       [](Random& rng) { return 1e-12 * rng.range(0, 100); }},
      {"bursts", {11, 12, 13}, 40, 700,
       [](Random& rng, int round) {
         return round % 2 == 0 ? 0.001 * rng.range(0, 97) : static_cast<double>(rng.value()) * 0.5;
       },
       [](Random& rng) { return 0.25 * rng.range(0, 5); }},
  };
  for (const Kind& kind : kinds) {
    for (std::uint64_t seed : kind.seeds) {
      Random rng(seed);
      TimerQueue<int> q;
      struct Ref {
        double due;
        int id;
      };
      std::vector<Ref> pending;
      double now = 0;
      int nextId = 0;
      for (int round = 0; round < kind.rounds; ++round) {
        int pushes = rng.range(0, kind.maxPushes);
        for (int i = 0; i < pushes; ++i) {
          double delay = kind.delay(rng, round);
          double due = now + (rng.range(0, 3) == 0 ? 0.0 : delay);
          q.push(due, nextId);
          pending.push_back({due, nextId++});
        }
        if (rng.range(0, 4) == 0) {
          int victim = rng.range(0, 5);
          q.removeIf([&](int id) { return id % 5 == victim; });
          std::erase_if(pending, [&](const Ref& r) { return r.id % 5 == victim; });
        }
        now += kind.advance(rng);
        std::stable_sort(pending.begin(), pending.end(), [](const Ref& a, const Ref& b) { return a.due < b.due; });
        auto due = std::find_if(pending.begin(), pending.end(), [&](const Ref& r) { return r.due > now; });
        std::vector<int> expected, got;
        for (auto it = pending.begin(); it != due; ++it) expected.push_back(it->id);
        pending.erase(pending.begin(), due);
        int id;
        std::uint64_t mark = q.mark();
        while (q.popDue(now, mark, id)) got.push_back(id);
        ASSERT_EQ(got, expected) << kind.name << " seed " << seed << " round " << round;
        ASSERT_EQ(q.size(), pending.size());
      }
    }
  }
}

TEST(TimerQueue, EntriesPushedAfterTheMarkWaitEvenWhenDue) {
  TimerQueue<int> q;
  q.push(1.0, 1);
  std::uint64_t mark = q.mark();
  q.push(1.0, 2);
  int id;
  ASSERT_TRUE(q.popDue(1.0, mark, id));
  EXPECT_EQ(id, 1);
  EXPECT_FALSE(q.popDue(1.0, mark, id));
  EXPECT_TRUE(q.popDue(1.0, q.mark(), id));
  EXPECT_EQ(id, 2);
}

}  // namespace
}  // namespace mf::detail
