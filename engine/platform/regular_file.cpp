#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mf::platform {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

int openRegularFile(const std::string& path, int flags, std::string& error) {
  // O_NONBLOCK: opening a FIFO with no one at the other end returns at once instead of waiting.
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    // A FIFO that no one reads refuses a writer with ENXIO; say what it is rather than that.
    struct stat st{};
    if (errno == ENXIO && stat(path.c_str(), &st) == 0)
      error = path + " is " + kindOf(st.st_mode) + ", not a regular file";
    else
      error = path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + " is " + kindOf(st.st_mode) + ", not a regular file";
    close(fd);
    return -1;
  }
  // Ordinary blocking writes from here on: a regular file never blocks for long.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string notRegularReason(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  return path + " is " + kindOf(st.st_mode) + ", not a regular file";
}

std::FILE* openRegularStream(const std::string& path, const char* mode, std::string& error) {
  const std::string m(mode);
  const int flags = m == "r" ? O_RDONLY : m == "w" ? O_WRONLY | O_CREAT | O_TRUNC : O_WRONLY | O_CREAT | O_APPEND;
  int fd = openRegularFile(path, flags, error);
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, mode);
  if (!f) {
    error = path + ": " + std::strerror(errno);
    close(fd);
  }
  return f;
}

}  // namespace mf::platform
