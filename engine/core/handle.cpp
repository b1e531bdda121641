#include "engine/core/handle.h"

#include <mutex>

#include "engine/core/check.h"

namespace mf::detail {
namespace {
std::mutex gMutex;
std::uint32_t gFreeHead = 0;   // 0: no free slot
std::uint32_t gNextFresh = 1;  // slot 0 stays unused so that index 0 means empty
}  // namespace

HandleTable::Slot* HandleTable::chunks_[HandleTable::kMaxChunks] = {};

Handle HandleTable::allocate(void* target) {
  std::lock_guard lock(gMutex);
  std::uint32_t index;
  if (gFreeHead != 0) {
    index = gFreeHead;
    gFreeHead = chunks_[index >> kChunkBits][index & (kChunkSize - 1)].nextFree;
  } else {
    index = gNextFresh++;
    std::uint32_t c = index >> kChunkBits;
    MF_CHECK(c < kMaxChunks, "no scene holds this many live objects and components");
    if (!chunks_[c]) chunks_[c] = new Slot[kChunkSize];
  }
  Slot& s = chunks_[index >> kChunkBits][index & (kChunkSize - 1)];
  s.target = target;
  s.nextFree = 0;
  return {index, s.generation};
}

void HandleTable::release(Handle h) {
  if (h.index == 0) return;
  std::lock_guard lock(gMutex);
  Slot& s = chunks_[h.index >> kChunkBits][h.index & (kChunkSize - 1)];
  // Each object and component releases its handle once, when it is freed.
  MF_ASSERT(s.generation == h.generation && s.target);
  if (s.generation != h.generation) return;
  s.target = nullptr;
  if (++s.generation == 0) s.generation = 1;
  s.nextFree = gFreeHead;
  gFreeHead = h.index;
}

}  // namespace mf::detail
