/*
 * Uses flock on a file in the user directory to let one process at a time own it. take opens the
 * file, tries the lock without waiting and writes its process number into the file; the returned
 * object then owns the descriptor, and destroying it ends the lock. held only probes. The file
 * itself stays behind, so its presence says nothing about whether the directory is locked.
 */
#include "engine/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/regular_file.h"

namespace mf::platform {
namespace {

std::string lockPath(const std::string& dir) { return (std::filesystem::path(dir) / InstanceLock::kFileName).string(); }

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::take(const std::string& dir, std::string& error) {
  const std::string path = lockPath(dir);
  // No O_TRUNC here: the file may belong to a running holder, whose process number is read below
  // when the lock fails.
  int fd = openRegularFile(path, O_RDWR | O_CREAT, error);
  if (fd < 0) {
    error = "cannot lock the user directory " + dir + ": " + error;
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since pread and close may overwrite errno.
    const int why = errno;
    char pid[32] = {};
    const ssize_t n = pread(fd, pid, sizeof pid - 1, 0);
    close(fd);
    if (why == EWOULDBLOCK) {
      std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
      while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
      error = "the game is already running with the user directory " + dir +
              (holder.empty() ? std::string() : " (process " + holder + ")") +
              "; close it first, or give this one another directory with --user-dir DIR";
    } else {
      error = "cannot lock the user directory " + dir + ": " + std::strerror(why);
    }
    return nullptr;
  }
  // The holder's process number, for the message a second start shows.
  const std::string pid = std::to_string(getpid()) + "\n";
  // Emptied first, or a shorter number would leave the tail of a longer old one behind it.
  if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // The lock holds without it; only the message of a second start is poorer.
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

bool InstanceLock::held(const std::string& dir) {
  std::string error;
  int fd = openRegularFile(lockPath(dir), O_RDONLY, error);
  if (fd < 0) return false;
  // A shared lock fails against the holder's exclusive one, yet lets several probes run together.
  // If it succeeds, the close below drops it.
  const bool busy = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return busy;
}

InstanceLock::~InstanceLock() { close(fd_); }

}  // namespace mf::platform
