/*
 * Checks that a seed fixes the sequence, that integer and float ranges keep their bounds, and that
 * random rotations have unit length.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace mf {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    std::uint64_t x = a.next();
    EXPECT_EQ(x, b.next());
    // One differing draw in 100 is enough, since two seeds may still agree on single values.
    differs |= x != c.next();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
  Random r(7);
  bool seen[3] = {};
  for (int i = 0; i < 1000; ++i) {
    int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen[v] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  // An empty or reversed range gives back its lower bound.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 1), 5);
  int neg = r.range(-10, -9);
  EXPECT_EQ(neg, -10);
}

TEST(Random, FloatsStayInRangeAndRotationsAreUnit) {
  Random r(9);
  for (int i = 0; i < 1000; ++i) {
    float f = r.range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    Quat q = r.rotation();
    ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace mf
