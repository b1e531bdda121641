#pragma once
// ContactTracker: the collider pairs touching at the last physics step, and what changed at this
// one. Pairs are keyed by the two colliders' registration order, so events come out in the same
// order on every run.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace mf::detail {

struct ContactPair {
  std::uint64_t a = 0, b = 0;  // registration order of the two colliders, a < b
  Handle colliderA, colliderB;
  Handle bodyA, bodyB;  // the attached bodies; empty for static colliders
  bool trigger = false;
  int manifold = -1;    // this step's Bullet manifold, for contact points
  bool aIsBody0 = true;
};

enum class ContactKind { Enter, Stay, Exit, CollisionEnter };

struct ContactEvent {
  ContactKind kind;
  ContactPair pair;
};

class ContactTracker {
public:
  // Makes `current` (in any order, duplicates allowed) the touching set, and appends the trigger
  // enters, stays and exits and the new collisions to `events`, in pair order.
  void update(std::vector<ContactPair>& current, std::vector<ContactEvent>& events);
  // Forgets every pair of that collider and returns them.
  std::vector<ContactPair> drop(std::uint64_t order);
  bool active(const ContactPair& p) const;
  std::size_t size() const { return pairs_.size(); }
  void clear() { pairs_.clear(); }

private:
  std::vector<ContactPair> pairs_;  // sorted by (a, b)
};

}  // namespace mf::detail
