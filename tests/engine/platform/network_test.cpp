/*
 * Checks which network interfaces count as a connection, and that the offline override makes
 * networkReachable false. The rule takes plain flags and an address, so the table needs no real
 * interface.
 */
#include "engine/platform/network.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace mf::platform {
namespace {

TEST(Network, AnInterfaceCountsWhenUpNotLoopbackAndAddressed) {
  sockaddr v4{};
  v4.sa_family = AF_INET;
  sockaddr v6{};
  v6.sa_family = AF_INET6;
  sockaddr link{};
  link.sa_family = AF_UNSPEC;
  struct Case {
    unsigned flags;
    const sockaddr* address;
    bool counts;
  } cases[] = {
      {IFF_UP | IFF_RUNNING, &v4, true},
      {IFF_UP, &v6, true},
      {IFF_UP | IFF_LOOPBACK, &v4, false},
      {IFF_RUNNING, &v4, false},  // down
      {IFF_UP, nullptr, false},
      {IFF_UP, &link, false},
  };
  for (const Case& c : cases) EXPECT_EQ(interfaceCounts(c.flags, c.address), c.counts) << c.flags;
}

TEST(Network, OfflineOverrideWins) {
  setOfflineOverride(true);
  EXPECT_FALSE(networkReachable());
  // Only the flag is checked after this, since the real answer depends on the machine's network.
  setOfflineOverride(false);
  EXPECT_FALSE(offlineOverride());
}

}  // namespace
}  // namespace mf::platform
