#pragma once
// One game per user directory. Two games on one directory would each keep their own copy of the
// progress and overwrite each other's saves, so the game holds a lock on "mechform.lock" in it for
// as long as it runs. The system lets go of the lock when the process ends, however it ends, so a
// killed game never leaves a directory locked.
#include <memory>
#include <string>

namespace mf::platform {

class InstanceLock {
public:
  static constexpr const char* kFileName = "mechform.lock";

  // Takes the lock of `dir`, or returns null with the reason in `error` (naming the directory, and
  // the process that holds it when another game does).
  static std::unique_ptr<InstanceLock> take(const std::string& dir, std::string& error);
  // Whether a running game holds the lock of `dir` now.
  static bool held(const std::string& dir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace mf::platform
