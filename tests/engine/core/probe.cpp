/*
 * Holds the one journal that probes write to, and describes Probe's fields and methods to
 * reflection by name, leaving out unregistered().
 */
#include "probe.h"

namespace mf::test {

std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

MF_DESCRIBE(Probe) {
  t.field("label", &Probe::label);
  t.field("count", &Probe::count);
  t.field("target", &Probe::target);
  t.field("peer", &Probe::peer);
  t.method("ping", &Probe::ping);
  t.method("add", &Probe::add);
}

}  // namespace mf::test
