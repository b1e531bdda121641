/*
 * Holds the descriptions of the helper behaviours and counts journal entries by exact match.
 */
#include "physics_fixture.h"

#include <algorithm>

namespace mf::test {

MF_DESCRIBE(ContactLog) {}
MF_DESCRIBE(Mover) {}

int ContactLog::count(const std::string& what) const {
  return static_cast<int>(std::count(events.begin(), events.end(), what));
}

}  // namespace mf::test
