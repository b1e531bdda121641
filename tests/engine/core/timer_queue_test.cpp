#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/core/detail/timer_queue.h"
#include "engine/core/random.h"

namespace mf::detail {
namespace {

// Interleaves pushes (never before "now") and drains at rising times, and checks every drained
// entry against a plain sorted reference: due order, then push order, nothing early, nothing lost.
TEST(TimerQueue, MatchesASortedReferenceUnderRandomPushesAndDrains) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Random rng(seed);
    TimerQueue<int> q;
    struct Ref {
      double due;
      int id;
    };
    std::vector<Ref> pending;
    double now = 0;
    int nextId = 0;
    for (int round = 0; round < 300; ++round) {
      int pushes = rng.range(0, 40);
      for (int i = 0; i < pushes; ++i) {
        // Coarse delays make many equal due times, which is where order is easy to lose.
        double due = now + (rng.range(0, 3) == 0 ? 0.0 : 0.25 * rng.range(0, 12));
        q.push(due, nextId);
        pending.push_back({due, nextId++});
      }
      if (rng.range(0, 4) == 0) {
        int victim = rng.range(0, 5);
        q.removeIf([&](int id) { return id % 5 == victim; });
        std::erase_if(pending, [&](const Ref& r) { return r.id % 5 == victim; });
      }
      now += 0.25 * rng.range(0, 3);
      std::stable_sort(pending.begin(), pending.end(), [](const Ref& a, const Ref& b) { return a.due < b.due; });
      std::vector<int> expected, got;
      while (!pending.empty() && pending.front().due <= now) {
        expected.push_back(pending.front().id);
        pending.erase(pending.begin());
      }
      int id;
      std::uint64_t mark = q.mark();
      while (q.popDue(now, mark, id)) got.push_back(id);
      ASSERT_EQ(got, expected) << "seed " << seed << " round " << round;
      ASSERT_EQ(q.size(), pending.size());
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
