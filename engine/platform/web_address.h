#pragma once
// Opening a web page in the user's browser or store application. Only https addresses are handed
// on, and never through a shell: the address is one argument of xdg-open.
#include <string_view>

namespace mf::platform {

// Why an address was refused, or Ok.
enum class AddressCheck { Ok, NotHttps, NoHost, LeadingDash, ControlCharacter };
AddressCheck checkWebAddress(std::string_view address);

// Starts xdg-open on a safe address; logs and returns false for a refused one or a failed spawn.
// The child is reaped later by reapChildren (the platform system calls it every frame).
bool openWebAddress(std::string_view address);

// Collects finished children without blocking. Returns how many are still running.
int reapChildren();
// Blocks until every child started here has finished (shutdown, tests).
void waitForChildren();

}  // namespace mf::platform
