#pragma once
// A time-ordered queue: entries leave in due-time order and, within one time, in the order they
// were scheduled.
//
// Game time never runs backwards and nothing is scheduled before "now", so the queue is a radix
// heap: bucket i holds the entries whose due time first differs from the last due time taken, in
// bit i of its (order-preserving) bit pattern. Asking whether anything is due looks at one bucket's
// minimum; taking entries moves them down the buckets in sequential sweeps, each at most once per
// bit, so firing many calls streams through memory instead of chasing a heap. Two shortcuts serve
// the common burst of calls scheduled in one frame with a few delays: a bucket that holds a single
// due time is taken from where it stands, and one that is due as a whole with few due times is
// sorted in two passes instead of being swept once per bit. Entries of equal due time keep their
// scheduling order through every sweep and sort, which gives the tie-break for free. Payloads are
// default-constructible.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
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
    while (head_ == buckets_[current_].size()) {
      if (current_ != 0) {
        // The bucket taken in place is used up; what was pushed for the same time meanwhile is next.
        buckets_[current_].clear();
        current_ = 0;
        head_ = 0;
      } else if (!refill(now)) {
        return false;
      }
    }
    Entry& e = buckets_[current_][head_];
    if (std::bit_cast<double>(e.key) > now || e.seq >= mark) return false;
    out = std::move(e.payload);
    ++head_;
    --size_;
    return true;
  }

  // Removes every entry for which pred(payload) holds; the others keep their order.
  template <typename Pred>
  void removeIf(Pred pred) {
    settle();
    size_ = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      auto& v = buckets_[b];
      std::erase_if(v, [&](const Entry& e) { return pred(e.payload); });
      size_ += v.size();
      min_[b] = kNone;
      max_[b] = 0;
      for (const Entry& e : v) {
        min_[b] = std::min(min_[b], e.key);
        max_[b] = std::max(max_[b], e.key);
      }
      if (b > 0) setBit(b, !v.empty());
    }
  }

  template <typename Fn>
  void forEach(Fn fn) const {
    for (std::size_t b = 0; b < kBuckets; ++b)
      for (std::size_t i = b == current_ ? head_ : 0; i < buckets_[b].size(); ++i) fn(buckets_[b][i].payload);
  }

  void clear() {
    for (auto& v : buckets_) v.clear();
    min_.fill(kNone);
    max_.fill(0);
    nonEmpty_ = 0;
    current_ = 0;
    head_ = 0;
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
  // A bucket that is due as a whole and holds few due times (calls scheduled in one frame with a
  // handful of delays) is sorted in two passes, counting and then placing, instead of being swept
  // down once per bit; with more due times than this it is swept.
  static constexpr std::size_t kFewTimes = 256;
  static constexpr std::size_t kSlotBits = 10;  // the counting table, under a quarter full
  static constexpr std::size_t kSortFrom = 64;  // below this, sweeping is as cheap

  struct TimeCount {
    std::uint64_t key = kNone;
    std::size_t count = 0;
  };
  std::size_t slotOf(std::uint64_t key) const {
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    while (slots_[i].key != key && slots_[i].key != kNone) i = (i + 1) & ((std::size_t{1} << kSlotBits) - 1);
    return i;
  }
  // Moves `from` into the empty `to` in due-time order, keeping the order of equal times. False,
  // with `from` untouched, when it holds more than kFewTimes due times.
  bool sortFewTimes(std::vector<Entry>& from, std::vector<Entry>& to) {
    if (slots_.empty()) slots_.resize(std::size_t{1} << kSlotBits);
    times_.clear();
    used_.clear();
    bool few = true;
    for (const Entry& e : from) {
      TimeCount& t = slots_[slotOf(e.key)];
      if (t.key == kNone) {
        if (times_.size() == kFewTimes) {
          few = false;
          break;
        }
        t.key = e.key;
        times_.push_back(e.key);
        used_.push_back(static_cast<std::size_t>(&t - slots_.data()));
      }
      ++t.count;
    }
    if (few) {
      std::sort(times_.begin(), times_.end());
      std::size_t at = 0;
      for (std::uint64_t key : times_) {
        TimeCount& t = slots_[slotOf(key)];
        std::size_t n = t.count;
        t.count = at;  // from here on: where the next entry of this time goes
        at += n;
      }
      to.resize(from.size());
      for (Entry& e : from) to[slots_[slotOf(e.key)].count++] = std::move(e);
    }
    for (std::size_t i : used_) slots_[i] = TimeCount{};  // only what was used, so a failed try is cheap
    return few;
  }

  std::size_t bucketOf(std::uint64_t key) const {
    return key == last_ ? 0 : 64 - static_cast<std::size_t>(std::countl_zero(key ^ last_));
  }
  void setBit(std::size_t b, bool on) {
    std::uint64_t bit = std::uint64_t{1} << (b - 1);
    nonEmpty_ = on ? (nonEmpty_ | bit) : (nonEmpty_ & ~bit);
  }
  void place(Entry&& e) {
    std::size_t b = bucketOf(e.key);
    // Branch-free: keys scheduled together often alternate unpredictably.
    min_[b] = std::min(min_[b], e.key);
    max_[b] = std::max(max_[b], e.key);
    if (b > 0) setBit(b, true);
    buckets_[b].push_back(std::move(e));
  }
  // Drops the entries already taken and makes bucket 0 the one taken from again.
  void settle() {
    auto& v = buckets_[current_];
    v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
    if (current_ == 0) return;
    // The entries taken in place come before those pushed for the same time since.
    v.insert(v.end(), std::make_move_iterator(buckets_[0].begin()), std::make_move_iterator(buckets_[0].end()));
    buckets_[0].swap(v);
    v.clear();
    min_[0] = last_;
    max_[0] = last_;
    current_ = 0;
  }

  // Bucket 0 is used up: sweep the lowest non-empty bucket down, if its earliest entry is due.
  bool refill(double now) {
    buckets_[0].clear();
    head_ = 0;
    min_[0] = kNone;
    max_[0] = 0;
    if (nonEmpty_ == 0) return false;
    std::size_t b = static_cast<std::size_t>(std::countr_zero(nonEmpty_)) + 1;
    if (std::bit_cast<double>(min_[b]) > now) return false;
    if (std::bit_cast<double>(max_[b]) <= now && buckets_[b].size() >= kSortFrom &&
        sortFewTimes(buckets_[b], buckets_[0])) {
      // All of b is due: it waits in bucket 0 in order, and the last due time is its latest.
      last_ = max_[b];
      min_[0] = min_[b];
      max_[0] = max_[b];
      min_[b] = kNone;
      max_[b] = 0;
      setBit(b, false);
      buckets_[b].clear();
      return true;
    }
    last_ = min_[b];
    const bool oneTime = max_[b] == min_[b];
    min_[b] = kNone;
    max_[b] = 0;
    setBit(b, false);
    if (oneTime) {
      // All of it is due together, in the order it stands. Nothing is placed in b meanwhile: the
      // last due time has b's bit set, so no later time first differs from it there.
      current_ = b;
      return true;
    }
    scratch_.swap(buckets_[b]);
    for (Entry& e : scratch_) place(std::move(e));
    scratch_.clear();
    return true;
  }

  std::array<std::vector<Entry>, kBuckets> buckets_;
  // Each bucket's earliest and latest key (kNone and 0 when it is empty).
  std::array<std::uint64_t, kBuckets> min_ = [] {
    std::array<std::uint64_t, kBuckets> a{};
    a.fill(kNone);
    return a;
  }();
  std::array<std::uint64_t, kBuckets> max_{};
  std::vector<Entry> scratch_;
  std::vector<TimeCount> slots_;
  std::vector<std::uint64_t> times_;
  std::vector<std::size_t> used_;
  std::uint64_t nonEmpty_ = 0;  // bit b-1 set when bucket b (1..64) has entries
  std::uint64_t last_ = 0;      // key of the last sweep; every pending key is at or above it
  std::uint64_t seq_ = 0;
  std::size_t current_ = 0;  // the bucket taken from: 0, or one of a single due time taken in place
  std::size_t head_ = 0;     // how much of it is taken
  std::size_t size_ = 0;
};

}  // namespace mf::detail
