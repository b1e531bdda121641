#pragma once
// Network reachability, as the menus ask it before opening a web page: any interface that is up,
// is not the loopback and has an address. `--offline` forces "unreachable".
struct sockaddr;

namespace mf::platform {

bool networkReachable();
void setOfflineOverride(bool offline);
bool offlineOverride();

// The test applied to each interface getifaddrs reports.
bool interfaceCounts(unsigned flags, const sockaddr* address);

}  // namespace mf::platform
