#pragma once
// The one directory the game writes to: the store, logs, analytics and caches all live under it,
// so that a run with --user-dir leaves nothing anywhere else.
#include <string>
#include <string_view>

namespace mf::platform {

// The override when it is not empty; otherwise $XDG_DATA_HOME/mechform (only an absolute
// XDG_DATA_HOME counts, as the XDG rules say); otherwise $HOME/.local/share/mechform.
// Empty when there is neither an override nor a usable HOME.
std::string userDataDir(std::string_view override);

// Creates `dir` and its missing parents. Returns an empty string on success, otherwise why it failed.
std::string ensureDirectory(const std::string& dir);

}  // namespace mf::platform
