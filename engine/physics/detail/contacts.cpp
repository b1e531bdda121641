#include "engine/physics/detail/contacts.h"

#include <algorithm>

namespace mf::detail {

namespace {
bool less(const ContactPair& x, const ContactPair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
bool same(const ContactPair& x, const ContactPair& y) { return x.a == y.a && x.b == y.b; }
}  // namespace

void ContactTracker::update(std::vector<ContactPair>& current, std::vector<ContactEvent>& events) {
  std::stable_sort(current.begin(), current.end(), less);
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
