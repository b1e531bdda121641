/*
 * Puts a file system layer between SQLite and the real one, and makes it refuse writes, syncs or
 * write locks on demand. Constructing a StoreFaults registers the layer as the default, so files
 * opened from then on get wrapped. Their operations pass to the real file, but the write, sync and
 * lock paths first ask the single live StoreFaults, through gFaults, whether to answer with an
 * error instead.
 */
#include "store_faults.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstdio>

namespace mf::test {
namespace {

// The layer is a copy of SQLite's own file system (the default VFS) whose files wrap the real ones.
StoreFaults* gFaults = nullptr;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gLayer;

// SQLite sees only a pointer to base, so base must stay the first member for the casts between
// File and sqlite3_file to hold.
struct File {
  sqlite3_file base;
  sqlite3_file* real;  // lives right behind this struct, in the space SQLite gave us
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const sqlite3_io_methods& io(sqlite3_file* f) { return *real(f)->pMethods; }

int fClose(sqlite3_file* f) { return io(f).xClose(real(f)); }
int fRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return io(f).xRead(real(f), buf, n, at); }
int fWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  // The fault is asked first, so a refused write leaves the file untouched; only writes the real
  // file accepted are counted.
  if (int rc = gFaults->onWrite()) return rc;
  int rc = io(f).xWrite(real(f), buf, n, at);
  if (rc == SQLITE_OK) gFaults->countWrite();
  return rc;
}
int fTruncate(sqlite3_file* f, sqlite3_int64 size) {
  // A truncation uses up the same allowance as a write, but is not counted in writes().
  if (int rc = gFaults->onWrite()) return rc;
  return io(f).xTruncate(real(f), size);
}
int fSync(sqlite3_file* f, int flags) {
  if (int rc = gFaults->onSync()) return rc;
  return io(f).xSync(real(f), flags);
}
int fFileSize(sqlite3_file* f, sqlite3_int64* size) { return io(f).xFileSize(real(f), size); }
int fLock(sqlite3_file* f, int level) {
  // Shared locks pass, so readers still work under Busy; a writer needs RESERVED or above.
  if (level >= SQLITE_LOCK_RESERVED)
    if (int rc = gFaults->onLock()) return rc;
  return io(f).xLock(real(f), level);
}
int fUnlock(sqlite3_file* f, int level) { return io(f).xUnlock(real(f), level); }
int fCheckReservedLock(sqlite3_file* f, int* out) { return io(f).xCheckReservedLock(real(f), out); }
int fFileControl(sqlite3_file* f, int op, void* arg) { return io(f).xFileControl(real(f), op, arg); }
int fSectorSize(sqlite3_file* f) { return io(f).xSectorSize(real(f)); }
int fDeviceCharacteristics(sqlite3_file* f) { return io(f).xDeviceCharacteristics(real(f)); }
int fShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return io(f).xShmMap(real(f), region, size, extend, out);
}
int fShmLock(sqlite3_file* f, int offset, int n, int flags) {
  // In WAL mode the write lock is an exclusive lock in the shared-memory index.
  if ((flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE))
    if (int rc = gFaults->onLock()) return rc;
  return io(f).xShmLock(real(f), offset, n, flags);
}
void fShmBarrier(sqlite3_file* f) { io(f).xShmBarrier(real(f)); }
int fShmUnmap(sqlite3_file* f, int deleteFlag) { return io(f).xShmUnmap(real(f), deleteFlag); }
int fFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return io(f).xFetch(real(f), at, n, out); }
int fUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return io(f).xUnfetch(real(f), at, p); }

const sqlite3_io_methods kMethods = {
    3,          fClose,       fRead,           fWrite,      fTruncate,           fSync,
    fFileSize,  fLock,        fUnlock,         fCheckReservedLock, fFileControl, fSectorSize,
    fDeviceCharacteristics,   fShmMap,         fShmLock,    fShmBarrier,         fShmUnmap,
    fFetch,     fUnfetch,
};

int vOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  int rc = gReal->xOpen(gReal, name, file->real, flags, outFlags);
  // SQLite closes a file whose pMethods is set even when opening failed, so a null from the real
  // open has to stay null here.
  file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
  return rc;
}

// A busy disk is tried again until the busy timeout runs out; the timeout is counted in sleeps,
// so sleeping no time at all keeps the tests fast without changing what the store sees.
int vSleep(sqlite3_vfs*, int microseconds) { return microseconds; }

}  // namespace

StoreFaults::StoreFaults() {
  if (gFaults) {
    std::fputs("StoreFaults: only one at a time\n", stderr);
    std::abort();
  }
  gReal = sqlite3_vfs_find(nullptr);
  gLayer = *gReal;
  gLayer.zName = "mf-store-faults";
  // SQLite allocates this many bytes for each file, which must hold our File and the real file
  // object behind it.
  gLayer.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
  gLayer.xOpen = vOpen;
  gLayer.xSleep = vSleep;
  gLayer.pNext = nullptr;
  gFaults = this;
  sqlite3_vfs_register(&gLayer, 1);
}

StoreFaults::~StoreFaults() {
  // Connections opened through the layer must be closed by now: their files still call gFaults,
  // which is null afterwards.
  sqlite3_vfs_unregister(&gLayer);
  sqlite3_vfs_register(gReal, 1);
  gFaults = nullptr;
}

void StoreFaults::inject(StoreFault fault, int okWrites) {
  // The allowance is set before the fault, so a thread that sees the new fault finds its count in
  // place.
  okWrites_ = okWrites;
  fault_ = fault;
}

int StoreFaults::onWrite() {
  StoreFault f = fault_.load();
  if (f != StoreFault::DiskFull && f != StoreFault::IoError) return SQLITE_OK;
  // fetch_sub gives the value before the subtraction: with okWrites 2, two writes see 2 and 1 and
  // pass, the third sees 0 and is refused. The reset to 0 keeps the counter from sinking further
  // with each refusal.
  if (okWrites_.fetch_sub(1) > 0) return SQLITE_OK;
  okWrites_ = 0;
  ++refused_;
  return f == StoreFault::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

int StoreFaults::onSync() {
  // Syncs don't use up the allowance, they only wait for it to reach 0: with okWrites 2, a sync
  // right after the second write already fails.
  if (fault_.load() != StoreFault::IoError || okWrites_.load() > 0) return SQLITE_OK;
  ++refused_;
  return SQLITE_IOERR_FSYNC;
}

int StoreFaults::onLock() {
  if (fault_.load() != StoreFault::Busy) return SQLITE_OK;
  ++refused_;
  return SQLITE_BUSY;
}

}  // namespace mf::test
