#pragma once
// A time-ordered queue: entries leave in due-time order and, within one time, in the order they
// were scheduled.
//
// Game time never runs backwards and nothing is scheduled before "now", so the queue is a radix
// heap: bucket i holds the entries whose due time first differs from the last due time taken, in
// bit i of its (order-preserving) bit pattern. Asking whether anything is due looks at one bucket's
// minimum; taking entries moves them down the buckets in sequential sweeps, each at most once per
// bit, so firing many calls streams through memory instead of chasing a heap. Entries of equal
// due time keep their scheduling order through every sweep, which gives the tie-break for free.
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace mf::detail {

template <typename Payload>
class TimerQueue {
public:
  void push(double due, Payload p) {
    if (!(due >= 0)) due = 0;  // also catches NaN
    std::uint64_t key = std::bit_cast<std::uint64_t>(due + 0.0);
    if (key < last_) key = last_;
    place(Entry{key, seq_++, std::move(p)});
    ++size_;
  }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  // Entries pushed from now on are at or after this mark.
  std::uint64_t mark() const { return seq_; }

  // Takes the earliest entry if it is due at `now` and was pushed before `mark`.
  bool popDue(double now, std::uint64_t mark, Payload& out) {
    if (size_ == 0) return false;
    if (head0_ == buckets_[0].size() && !refill(now)) return false;
    Entry& e = buckets_[0][head0_];
    if (std::bit_cast<double>(e.key) > now || e.seq >= mark) return false;
    out = std::move(e.payload);
    ++head0_;
    --size_;
    return true;
  }

  // Removes every entry for which pred(payload) holds; the others keep their order.
  template <typename Pred>
  void removeIf(Pred pred) {
    compactFront();
    size_ = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      auto& v = buckets_[b];
      std::erase_if(v, [&](const Entry& e) { return pred(e.payload); });
      size_ += v.size();
      min_[b] = kNone;
      for (const Entry& e : v) min_[b] = std::min(min_[b], e.key);
      if (b > 0) setBit(b, !v.empty());
    }
  }

  template <typename Fn>
  void forEach(Fn fn) const {
    for (std::size_t b = 0; b < kBuckets; ++b)
      for (std::size_t i = b == 0 ? head0_ : 0; i < buckets_[b].size(); ++i) fn(buckets_[b][i].payload);
  }

  void clear() {
    for (auto& v : buckets_) v.clear();
    min_.fill(kNone);
    nonEmpty_ = 0;
    head0_ = 0;
    size_ = 0;
  }

private:
  struct Entry {
    std::uint64_t key;
    std::uint64_t seq;
    Payload payload;
  };
  static constexpr std::size_t kBuckets = 65;
  static constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();

  std::size_t bucketOf(std::uint64_t key) const {
    return key == last_ ? 0 : 64 - static_cast<std::size_t>(std::countl_zero(key ^ last_));
  }
  void setBit(std::size_t b, bool on) {
    std::uint64_t bit = std::uint64_t{1} << (b - 1);
    nonEmpty_ = on ? (nonEmpty_ | bit) : (nonEmpty_ & ~bit);
  }
  void place(Entry&& e) {
    std::size_t b = bucketOf(e.key);
    if (e.key < min_[b]) min_[b] = e.key;
    if (b > 0) setBit(b, true);
    buckets_[b].push_back(std::move(e));
  }
  void compactFront() {
    auto& v = buckets_[0];
    v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(head0_));
    head0_ = 0;
  }

  // Bucket 0 is used up: sweep the lowest non-empty bucket down, if its earliest entry is due.
  bool refill(double now) {
    buckets_[0].clear();
    head0_ = 0;
    min_[0] = kNone;
    if (nonEmpty_ == 0) return false;
    std::size_t b = static_cast<std::size_t>(std::countr_zero(nonEmpty_)) + 1;
    if (std::bit_cast<double>(min_[b]) > now) return false;
    last_ = min_[b];
    scratch_.swap(buckets_[b]);
    min_[b] = kNone;
    setBit(b, false);
    for (Entry& e : scratch_) place(std::move(e));
    scratch_.clear();
    return true;
  }

  std::array<std::vector<Entry>, kBuckets> buckets_;
  std::array<std::uint64_t, kBuckets> min_ = [] {
    std::array<std::uint64_t, kBuckets> a{};
    a.fill(kNone);
    return a;
  }();
  std::vector<Entry> scratch_;
  std::uint64_t nonEmpty_ = 0;  // bit b-1 set when bucket b (1..64) has entries
  std::uint64_t last_ = 0;      // key of the last sweep; every pending key is at or above it
  std::uint64_t seq_ = 0;
  std::size_t head0_ = 0;
  std::size_t size_ = 0;
};

}  // namespace mf::detail
