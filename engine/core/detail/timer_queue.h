#pragma once
// A time-ordered queue: entries leave in due-time order and, within one time, in the order they
// were scheduled. A 4-ary heap keeps the four children of a node in one cache line, so a frame
// with many pending entries that are not yet due costs one comparison.
#include <cstdint>
#include <utility>
#include <vector>

namespace mf::detail {

template <typename Payload>
class TimerQueue {
public:
  struct Entry {
    double due;
    std::uint64_t seq;
    Payload payload;
  };

  void push(double due, Payload p) {
    heap_.push_back({due, nextSeq_++, std::move(p)});
    siftUp(heap_.size() - 1);
  }

  bool empty() const { return heap_.empty(); }
  std::size_t size() const { return heap_.size(); }
  const Entry& top() const { return heap_.front(); }
  std::uint64_t nextSeq() const { return nextSeq_; }

  Entry pop() {
    Entry out = std::move(heap_.front());
    Entry last = std::move(heap_.back());
    heap_.pop_back();
    if (!heap_.empty()) siftDown(std::move(last));
    return out;
  }

  // Removes every entry for which pred(payload) holds, keeping the order of the rest.
  template <typename Pred>
  std::size_t removeIf(Pred pred) {
    std::size_t before = heap_.size();
    std::vector<Entry> kept;
    kept.reserve(heap_.size());
    for (auto& e : heap_)
      if (!pred(e.payload)) kept.push_back(std::move(e));
    heap_.clear();
    for (auto& e : kept) {
      heap_.push_back(std::move(e));
      siftUp(heap_.size() - 1);
    }
    return before - heap_.size();
  }

  template <typename Fn>
  void forEach(Fn fn) const {
    for (const auto& e : heap_) fn(e.payload);
  }

  void clear() { heap_.clear(); }

private:
  static bool before(const Entry& a, const Entry& b) { return a.due < b.due || (a.due == b.due && a.seq < b.seq); }

  void siftUp(std::size_t i) {
    Entry e = std::move(heap_[i]);
    while (i > 0) {
      std::size_t parent = (i - 1) / 4;
      if (!before(e, heap_[parent])) break;
      heap_[i] = std::move(heap_[parent]);
      i = parent;
    }
    heap_[i] = std::move(e);
  }

  void siftDown(Entry e) {
    std::size_t i = 0, n = heap_.size();
    for (;;) {
      std::size_t first = 4 * i + 1;
      if (first >= n) break;
      std::size_t best = first, end = first + 4 < n ? first + 4 : n;
      for (std::size_t c = first + 1; c < end; ++c)
        if (before(heap_[c], heap_[best])) best = c;
      if (!before(heap_[best], e)) break;
      heap_[i] = std::move(heap_[best]);
      i = best;
    }
    heap_[i] = std::move(e);
  }

  std::vector<Entry> heap_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace mf::detail
