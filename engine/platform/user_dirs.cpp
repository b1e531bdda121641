/*
 * Chooses the game's writable directory from the override or the environment, and creates
 * directories on request. userDataDir only builds a path; nothing exists on disk until
 * ensureDirectory is called.
 */
#include "engine/platform/user_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mf::platform {
namespace {

std::string_view env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

}  // namespace

std::string userDataDir(std::string_view override) {
  if (!override.empty()) return std::string(override);
  // A relative or empty XDG_DATA_HOME is skipped and HOME is tried next.
  if (std::string_view xdg = env("XDG_DATA_HOME"); xdg.starts_with('/'))
    return (std::filesystem::path(xdg) / "mechform").string();
  if (std::string_view home = env("HOME"); !home.empty())
    return (std::filesystem::path(home) / ".local" / "share" / "mechform").string();
  return {};
}

std::string ensureDirectory(const std::string& dir) {
  std::error_code ec;
  // With an error_code, failures come back as text instead of exceptions; an existing directory is
  // no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) return ec.message();
  if (!std::filesystem::is_directory(dir, ec)) return "not a directory";
  return {};
}

}  // namespace mf::platform
