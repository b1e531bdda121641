#pragma once
// A cache whose values are made once, on whichever thread asks first. A second thread asking for a
// value being made waits for it instead of making it again: the prefetch worker and the main
// thread can both ask for the same clip, and the synthesis happens once.
#include <future>
#include <map>
#include <mutex>

namespace mf::audio::detail {

template <typename Key, typename Value>
class OnceCache {
public:
  // The value for `key`, made by `make()` if no thread has made or started making it.
  template <typename K, typename Make>
  Value get(const K& key, Make&& make) {
    std::unique_lock lock(mutex_);
    if (auto it = map_.find(key); it != map_.end()) {
      std::shared_future<Value> made = it->second;
      lock.unlock();
      return made.get();
    }
    std::promise<Value> promise;
    map_.emplace(Key(key), promise.get_future().share());
    lock.unlock();
    try {
      Value value = make();
      promise.set_value(value);
      return value;
    } catch (...) {
      promise.set_exception(std::current_exception());
      throw;
    }
  }

  template <typename K>
  bool contains(const K& key) const {
    std::lock_guard lock(mutex_);
    return map_.find(key) != map_.end();
  }

  void clear() {
    std::lock_guard lock(mutex_);
    map_.clear();
  }

private:
  mutable std::mutex mutex_;
  std::map<Key, std::shared_future<Value>, std::less<>> map_;
};

}  // namespace mf::audio::detail
