/*
 * Decides reachability from the local interface list alone; no packet is sent, so true does not
 * prove that a web server answers. The offline flag is tested first and overrides the list.
 */
#include "engine/platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace mf::platform {
namespace {
bool gOffline = false;
}

void setOfflineOverride(bool offline) { gOffline = offline; }
bool offlineOverride() { return gOffline; }

bool interfaceCounts(unsigned flags, const sockaddr* address) {
  // getifaddrs can report an interface with a null address, so this test must precede the
  // sa_family read.
  if (!(flags & IFF_UP) || (flags & IFF_LOOPBACK) || !address) return false;
  return address->sa_family == AF_INET || address->sa_family == AF_INET6;
}

bool networkReachable() {
  if (gOffline) return false;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) found = interfaceCounts(i->ifa_flags, i->ifa_addr);
  freeifaddrs(list);
  return found;
}

}  // namespace mf::platform
