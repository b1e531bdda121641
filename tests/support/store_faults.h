#pragma once
// Faults of the disk under the preference store, for tests: while a StoreFaults lives, every
// SQLite file the process opens goes through a thin layer over the real file system that can be
// told to fail from some point on, as a full disk, a failing disk or another process holding the
// write lock would. The store above it is the real one; only the answers of the disk change.
#include <atomic>

namespace mf::test {

enum class StoreFault {
  None,
  DiskFull,  // writes answer "database or disk is full"
  IoError,   // writes and syncs answer "disk I/O error"
  Busy,      // the write lock is always held by someone else
};

class StoreFaults {
public:
  StoreFaults();
  ~StoreFaults();
  StoreFaults(const StoreFaults&) = delete;
  StoreFaults& operator=(const StoreFaults&) = delete;

  // From now on, after `okWrites` more writes have gone through, answer every write (or lock)
  // with `fault`. StoreFault::None heals the disk.
  void inject(StoreFault fault, int okWrites = 0);
  void heal() { inject(StoreFault::None); }
  // Writes that reached the disk since the layer was installed.
  int writes() const { return writes_.load(); }
  // Operations that were refused.
  int refused() const { return refused_.load(); }

  // Used by the layer itself.
  int onWrite();  // SQLite's result for a write about to happen: 0 to let it through
  int onSync();
  int onLock();
  void countWrite() { ++writes_; }

private:
  std::atomic<StoreFault> fault_{StoreFault::None};
  std::atomic<int> okWrites_{0};
  std::atomic<int> writes_{0};
  std::atomic<int> refused_{0};
};

}  // namespace mf::test
