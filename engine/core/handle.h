#pragma once
// Handles: a slot index and a generation. A slot's generation changes when its object is freed,
// so every handle to the old object reads as empty from then on, in any scene.
#include <cstdint>

#include "engine/core/check.h"

namespace mf {

struct Handle {
  std::uint32_t index = 0;  // 0 is the empty handle
  std::uint32_t generation = 0;
  friend bool operator==(const Handle&, const Handle&) = default;
  bool empty() const { return index == 0; }
};

namespace detail {

// The process-wide slot table behind every handle. Allocation is locked, because a scene may be
// built on the loader thread; resolution is lock-free, since a slot's storage never moves.
class HandleTable {
public:
  static Handle allocate(void* target);
  static void release(Handle h);
  static void* resolve(Handle h) noexcept {
    if (h.index == 0) return nullptr;
    MF_ASSERT((h.index >> kChunkBits) < kMaxChunks && chunks_[h.index >> kChunkBits]);
    Slot* chunk = chunks_[h.index >> kChunkBits];
    Slot& s = chunk[h.index & (kChunkSize - 1)];
    return s.generation == h.generation ? s.target : nullptr;
  }

private:
  struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
  };
  static constexpr std::uint32_t kChunkBits = 12;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr std::uint32_t kMaxChunks = 1u << 12;
  static Slot* chunks_[kMaxChunks];
};

}  // namespace detail
}  // namespace mf
