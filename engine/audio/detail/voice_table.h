#pragma once
// VoiceTable<V>: a backend's playing voices by id. Ids only grow, so a new voice is appended and the
// table stays sorted: finding is a binary search, and the storage is kept from sound to sound, so
// starting a sound (a shot, a hit) allocates nothing once the table has held the most voices that
// play at once. It offers the part of a map's interface the backends use.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace mf::audio::detail {

template <typename V>
class VoiceTable {
public:
  using Entry = std::pair<VoiceId, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  V& operator[](VoiceId id) {
    if (entries_.empty() || entries_.back().first < id) return entries_.emplace_back(id, V{}).second;
    auto it = lower(entries_, id);
    if (it != entries_.end() && it->first == id) return it->second;
    return entries_.insert(it, Entry{id, V{}})->second;
  }
  iterator find(VoiceId id) { return match(entries_, id); }
  const_iterator find(VoiceId id) const { return match(entries_, id); }
  std::size_t count(VoiceId id) const { return find(id) != end() ? 1 : 0; }
  iterator erase(iterator it) { return entries_.erase(it); }
  void erase(VoiceId id) {
    if (auto it = find(id); it != end()) entries_.erase(it);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }

private:
  template <typename Vec>
  static auto lower(Vec& v, VoiceId id) {
    return std::lower_bound(v.begin(), v.end(), id, [](const Entry& e, VoiceId k) { return e.first < k; });
  }
  template <typename Vec>
  static auto match(Vec& v, VoiceId id) {
    auto it = lower(v, id);
    return it != v.end() && it->first == id ? it : v.end();
  }

  std::vector<Entry> entries_;
};

}  // namespace mf::audio::detail
