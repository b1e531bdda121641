// One game per user directory, and the files beside the store opened only when they are regular.
#include "engine/platform/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/regular_file.h"
#include "temp_dir.h"

namespace mf::platform {
namespace {

// The second take comes from the same process and must still fail. A POSIX record lock alone would
// not do that, as such locks never conflict within one process.
TEST(InstanceLock, OneGamePerDirectoryUntilItEnds) {
  test::TempDir dir;
  std::string error;
  auto first = InstanceLock::take(dir.str(), error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(InstanceLock::held(dir.str()));
  EXPECT_FALSE(InstanceLock::take(dir.str(), error));
  EXPECT_EQ(error, "the game is already running with the user directory " + dir.str() + " (process " +
                       std::to_string(getpid()) + "); close it first, or give this one another directory with --user-dir DIR");
  // The lock lives as long as the object that take returned, so dropping it frees the directory.
  first.reset();
  EXPECT_FALSE(InstanceLock::held(dir.str()));
  EXPECT_TRUE(InstanceLock::take(dir.str(), error)) << error;
}

TEST(InstanceLock, AKilledGameLetsGoOfItsDirectory) {
  test::TempDir dir;
  // The child sends one byte through this pipe once it has tried the lock, so the parent cannot
  // get there first.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    auto lock = InstanceLock::take(dir.str(), error);
    char c = lock ? 'y' : 'n';
    // _Exit skips destructors, so the child's copy of dir does not remove the directory the parent
    // still uses.
    if (write(ready[1], &c, 1) != 1) std::_Exit(2);
    pause();
    std::_Exit(0);
  }
  // With the parent's write end closed, the read below returns 0 if the child dies early, where it
  // would otherwise wait for ever.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  std::string error;
  EXPECT_FALSE(InstanceLock::take(dir.str(), error));
  EXPECT_NE(error.find("(process " + std::to_string(child) + ")"), std::string::npos) << error;
  // SIGKILL cannot be caught, so no destructor runs in the child and the lock has to go with the
  // process. Waiting for the child makes sure it has ended before the next take.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  EXPECT_TRUE(InstanceLock::take(dir.str(), error)) << error;
}

// A plain open of a FIFO waits for the other end, which would hang the game without a message. The
// call must return at once, and its error is the path followed by what was found there.
TEST(RegularFile, SomethingElseInThePlaceOfAFileIsRefusedAtOnceAndNamed) {
  test::TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "folder");
  struct Case {
    std::string path;
    int flags;
    const char* found;  // empty: opens
  };
  const Case cases[] = {
      {fifo, O_WRONLY | O_CREAT | O_APPEND, "is a FIFO, not a regular file"},  // no reader: would block
      {fifo, O_RDONLY, "is a FIFO, not a regular file"},                      // no writer: would block reading
      {"/dev/null", O_WRONLY | O_APPEND, "is a character device, not a regular file"},
      {(dir.path() / "folder").string(), O_RDONLY, "is a directory, not a regular file"},
      {(dir.path() / "new.log").string(), O_WRONLY | O_CREAT | O_APPEND, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    int fd = openRegularFile(c.path, c.flags, error);
    if (*c.found == 0) {
      EXPECT_GE(fd, 0) << error;
      EXPECT_EQ(write(fd, "x\n", 2), 2) << "writes block as usual";
      close(fd);
    } else {
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(error, c.path + " " + c.found);
    }
  }
  // The lock file is one of them.
  std::filesystem::remove(dir.path() / "new.log");
  // take must refuse a FIFO under the lock file's name in the same way, and not hang on it.
  const std::string lockFifo = (dir.path() / InstanceLock::kFileName).string();
  ASSERT_EQ(mkfifo(lockFifo.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(InstanceLock::take(dir.str(), error));
  EXPECT_NE(error.find("is a FIFO, not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace mf::platform
