/*
 * Checks a web address and hands it to the browser, through window.open in an Emscripten build and
 * through a spawned xdg-open elsewhere. Each spawned process id goes into one shared list, which
 * reapChildren shrinks without blocking and waitForChildren empties by waiting. The list has no
 * lock around it.
 */
#include "engine/platform/web_address.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"

extern char** environ;

namespace mf::platform {
namespace {

constexpr std::string_view kScheme = "https://";

std::vector<pid_t>& children() {
  static std::vector<pid_t> list;
  return list;
}

const char* reason(AddressCheck c) {
  switch (c) {
    case AddressCheck::Ok: return "ok";
    case AddressCheck::NotHttps: return "not an https address";
    case AddressCheck::NoHost: return "no host";
    case AddressCheck::LeadingDash: return "starts with '-'";
    case AddressCheck::ControlCharacter: return "contains a control character";
  }
  return "refused";
}

}  // namespace

AddressCheck checkWebAddress(std::string_view address) {
  // The dash test comes first: xdg-open (and the browser behind it) would read such an argument
  // as an option, whatever follows.
  if (!address.empty() && address.front() == '-') return AddressCheck::LeadingDash;
  // Unsigned matters: as signed chars, bytes of 0x80 and above would be negative and count as
  // control characters.
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7f) return AddressCheck::ControlCharacter;
  if (!address.starts_with(kScheme)) return AddressCheck::NotHttps;
  std::string_view rest = address.substr(kScheme.size());
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return AddressCheck::NoHost;
  return AddressCheck::Ok;
}

bool openWebAddress(std::string_view address) {
  AddressCheck check = checkWebAddress(address);
  if (check != AddressCheck::Ok) {
    log::warning("web address refused (" + std::string(reason(check)) + ")");
    return false;
  }
#ifdef __EMSCRIPTEN__
  // In a page the address opens in a new tab that cannot reach back into the game's.
  const std::string text(address);
  // With noopener, window.open returns null even when the tab opens, so null is not taken as a
  // failure.
  return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') !== undefined ? 1 : 0; }, text.c_str()) != 0;
#else
  reapChildren();
  std::string program = "xdg-open";
  std::string arg(address);
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, which is why rc rather than errno goes to
  // strerror.
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log::warning("cannot start xdg-open: " + std::string(std::strerror(rc)));
    return false;
  }
  children().push_back(pid);
  return true;
#endif
}

int reapChildren() {
  auto& list = children();
  for (std::size_t i = 0; i < list.size();) {
    int status = 0;
    // WNOHANG makes waitpid return 0 for a child still running, which then stays in the list.
    pid_t r = waitpid(list[i], &status, WNOHANG);
    // A child that someone else reaped (ECHILD) is gone as well.
    if (r == list[i] || (r < 0 && errno != EINTR)) {
      // The last entry fills the gap and i stays put, so the moved entry is checked next. Order in
      // the list does not matter.
      list[i] = list.back();
      list.pop_back();
    } else {
      ++i;
    }
  }
  return static_cast<int>(list.size());
}

void waitForChildren() {
  for (pid_t pid : children()) {
    int status = 0;
    // A signal can interrupt the wait, so EINTR retries; any other error moves on to the next
    // child.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children().clear();
}

}  // namespace mf::platform
