/*
 * Wraps a std::vector so that operator[] goes through check, while iteration and raw() reach the
 * vector directly.
 */
#pragma once
// List<T>: the author-set array type. Indexing out of range throws MissingReference,
// which ends the current step the same way an empty reference does.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/missing_reference.h"

namespace mf {

template <typename T>
class List {
public:
  List() = default;
  List(std::initializer_list<T> init) : items_(init) {}
  // Parentheses matter for numbers: List<int>(3) holds three zeros, while List<int>{3} takes the
  // initializer list and holds a single 3.
  explicit List(std::size_t n) : items_(n) {}

  T& operator[](std::ptrdiff_t i) { return items_[check(i)]; }
  const T& operator[](std::ptrdiff_t i) const { return items_[check(i)]; }

  std::size_t size() const { return items_.size(); }
  int length() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  void push_back(const T& v) { items_.push_back(v); }
  void resize(std::size_t n) { items_.resize(n); }
  void clear() { items_.clear(); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Changing the size through this, as through push_back or resize, can invalidate references and
  // iterators obtained earlier.
  std::vector<T>& raw() { return items_; }
  const std::vector<T>& raw() const { return items_; }
  friend bool operator==(const List&, const List&) = default;

private:
  std::size_t check(std::ptrdiff_t i) const {
    // The sign is tested first, since the cast would turn -1 into a huge number. With 3 items, 0
    // to 2 pass and 3 throws.
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size())
      throw MissingReference("index " + std::to_string(i) + " is outside a list of " +
                             std::to_string(items_.size()));
    return static_cast<std::size_t>(i);
  }
  std::vector<T> items_;
};

}  // namespace mf
