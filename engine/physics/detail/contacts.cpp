#include "engine/physics/detail/contacts.h"

#include <algorithm>

namespace mf::detail {

namespace {
bool less(const ContactPair& x, const ContactPair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
bool same(const ContactPair& x, const ContactPair& y) { return x.a == y.a && x.b == y.b; }

// A pair is reported once per contact point, solid ones in manifold order and then the triggers
// (manifold -1); of its copies the first reported is kept. Ordering the copies by manifold, -1
// last, keeps that one first without a stable sort, which takes a buffer from the heap every step.
bool reportedFirst(const ContactPair& x, const ContactPair& y) {
  if (!same(x, y)) return less(x, y);
  return static_cast<unsigned>(x.manifold) < static_cast<unsigned>(y.manifold);
}
}  // namespace

void ContactTracker::update(std::vector<ContactPair>& current, std::vector<ContactEvent>& events) {
  std::sort(current.begin(), current.end(), reportedFirst);
  current.erase(std::unique(current.begin(), current.end(), same), current.end());
  auto began = [&](const ContactPair& p) {
    events.push_back({p.trigger ? ContactKind::Enter : ContactKind::CollisionEnter, p});
  };
  auto ended = [&](const ContactPair& p) {
    if (p.trigger) events.push_back({ContactKind::Exit, p});
  };
  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current.size()) {
    if (j == current.size() || (i < pairs_.size() && less(pairs_[i], current[j]))) {
      ended(pairs_[i++]);
    } else if (i == pairs_.size() || less(current[j], pairs_[i])) {
      began(current[j++]);
    } else {
      const ContactPair& was = pairs_[i++];
      const ContactPair& now = current[j++];
      if (was.trigger != now.trigger) {  // a collider's trigger flag flipped while touching
        ended(was);
        began(now);
      } else if (now.trigger) {
        events.push_back({ContactKind::Stay, now});
      }
    }
  }
  pairs_.swap(current);
}

std::vector<ContactPair> ContactTracker::drop(std::uint64_t order) {
  std::vector<ContactPair> out;
  std::erase_if(pairs_, [&](const ContactPair& p) {
    if (p.a != order && p.b != order) return false;
    out.push_back(p);
    return true;
  });
  return out;
}

bool ContactTracker::active(const ContactPair& p) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p, less);
  return it != pairs_.end() && same(*it, p) && it->trigger == p.trigger;
}

}  // namespace mf::detail
