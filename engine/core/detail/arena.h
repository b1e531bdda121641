#pragma once
// Arena<T>: chunked storage with stable addresses and a free list. Objects of one type sit next to
// each other, which keeps the per-frame loops over them cache-friendly.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace mf::detail {

template <typename T, std::size_t kChunk = 64>
class Arena {
public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() = default;  // owners free every object before the arena goes

  template <typename... Args>
  T* create(Args&&... args) {
    void* at;
    if (!free_.empty()) {
      at = free_.back();
      free_.pop_back();
    } else {
      if (used_ == kChunk || chunks_.empty()) {
        chunks_.push_back(std::make_unique<Storage[]>(kChunk));
        used_ = 0;
      }
      at = &chunks_.back()[used_++];
    }
    return ::new (at) T(std::forward<Args>(args)...);
  }

  void free(T* p) {
    p->~T();
    free_.push_back(p);
  }

private:
  struct alignas(T) Storage {
    unsigned char bytes[sizeof(T)];
  };
  std::vector<std::unique_ptr<Storage[]>> chunks_;
  std::size_t used_ = 0;
  std::vector<void*> free_;
};

}  // namespace mf::detail
