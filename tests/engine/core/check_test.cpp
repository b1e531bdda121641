/*
 * Checks that a broken MF_CHECK ends the process with a message giving place and condition, and
 * that MF_ASSERT does the same unless NDEBUG is defined.
 */
#include <gtest/gtest.h>

#include "engine/core/check.h"

namespace mf::test {
namespace {

TEST(InvariantChecks, ABrokenCheckNamesTheConditionAndWhereAndStopsEveryBuild) {
  int slots = 0;
  MF_CHECK(slots == 0, "never reached");
  EXPECT_DEATH(MF_CHECK(slots > 0, "a slot is free"), "check_test.cpp:[0-9]+: invariant broken: slots > 0: a slot is free");
#ifdef NDEBUG
  MF_ASSERT(slots > 0);  // not evaluated in release builds
#else
  EXPECT_DEATH(MF_ASSERT(slots > 0), "invariant broken: slots > 0");
#endif
}

}  // namespace
}  // namespace mf::test
