#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace mf::detail {

// Straight to stderr: the log itself may be what is broken.
void checkFailed(const char* condition, const char* what, const char* file, int line, bool trap) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s%s%s\n", file, line, condition, *what ? ": " : "", what);
  std::fflush(stderr);
  if (trap) __builtin_trap();
  std::abort();
}

}  // namespace mf::detail
